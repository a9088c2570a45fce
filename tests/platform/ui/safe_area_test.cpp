/*
 * Checks that a panel with a SafeArea follows the screen's insets and resolution, and carries its
 * children along. Insets are in screen pixels, while the children's offsets are in canvas units
 * that the scale factor turns into pixels. A test changes Screen, steps the world so that the
 * change takes effect, and then reads the screen rectangles.
 */
#include "platform/ui/safe_area.h"

#include <gtest/gtest.h>

#include "platform/camera/screen.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "tests/support/test_world.h"

namespace engine {
namespace {

// A canvas with a panel fitted to the safe area, and two elements on the panel: a button hung
// from its top edge and a label from its middle, as the game's screens have them.
class SafeAreaTest : public ::testing::Test {
  protected:
    SafeAreaTest() {
        canvas = &world.Create("Canvas").AddComponent<Canvas>();
        GameObject& panel = world.Create("Panel");
        panel.transform().SetParent(&canvas->transform(), false);
        panelRect = &panel.AddComponent<RectTransform>();
        // Anchors at opposite corners with no size delta make the panel exactly as large as the
        // canvas until the insets come in.
        panelRect->anchorMin = {0, 0};
        panelRect->anchorMax = {1, 1};
        panelRect->sizeDelta = {0, 0};
        panelRect->SetAnchoredPosition({0, 0});
        // The element is 110 tall and centred 130 below the panel's top, so its upper edge is 130
        // - 55 = 75 below it.
        top = &Element(panel, {0.5f, 1.0f}, {0, -130});
        middle = &Element(panel, {0.5f, 0.5f}, {0, 0});
        panel.AddComponent<SafeArea>();
    }
    // Screen is set through static calls and outlives the fixture, so insets or a resolution left
    // behind would reach later tests.
    ~SafeAreaTest() override { Screen::Reset(); }

    RectTransform& Element(GameObject& parent, glm::vec2 anchor, glm::vec2 anchored) {
        GameObject& object = world.Create("Element");
        object.transform().SetParent(&parent.transform(), false);
        RectTransform& rect = object.AddComponent<RectTransform>();
        rect.anchorMin = rect.anchorMax = anchor;
        rect.sizeDelta = {440, 110};
        rect.SetAnchoredPosition(anchored);
        return rect;
    }

    TestWorld world;
    Canvas* canvas = nullptr;
    RectTransform* panelRect = nullptr;
    RectTransform* top = nullptr;
    RectTransform* middle = nullptr;
};

TEST_F(SafeAreaTest, ThePanelCoversTheSafeAreaAndWhatHangsFromItsTopEdgeClearsTheNotch) {
    EXPECT_EQ(panelRect->ScreenRect().min, glm::vec2(0, 0));
    EXPECT_EQ(panelRect->ScreenRect().max, glm::vec2(1080, 1920));
    EXPECT_EQ(top->ScreenRect().max.y, 1920 - 130 + 55);

    // The second value trims the top, 1920 - 94 = 1826, and the fourth lifts the bottom to 68.
    Screen::SetInsets({0, 94, 0, 68});  // a notch and a home bar
    world.Step();
    EXPECT_EQ(panelRect->ScreenRect().min, glm::vec2(0, 68));
    EXPECT_EQ(panelRect->ScreenRect().max, glm::vec2(1080, 1826));
    EXPECT_EQ(top->ScreenRect().max.y, 1826 - 130 + 55) << "as far below the notch as below the edge";
    // The middle moves from 960 to 947, because it follows the panel's centre and not the
    // screen's.
    EXPECT_EQ(middle->ScreenRect().center(), glm::vec2(540, (68 + 1826) / 2.0f));

    // Taking the insets away must restore the first layout exactly, so the fit may not build on
    // its own earlier result.
    Screen::SetInsets({});
    world.Step();
    EXPECT_EQ(panelRect->ScreenRect().max, glm::vec2(1080, 1920));
    EXPECT_EQ(top->ScreenRect().max.y, 1920 - 130 + 55);
}

TEST_F(SafeAreaTest, ANewScreenSizeKeepsThePanelOnItsSafeArea) {
    Screen::SetInsets({0, 120, 0, 90});
    Screen::SetResolution(1170, 2532);
    world.Step();
    const Rect panel = panelRect->ScreenRect();
    // The inset stays 90 pixels whatever the canvas scale. Passing through that scale can round,
    // hence the tolerance.
    EXPECT_NEAR(panel.min.y, 90, 0.01f);
    EXPECT_NEAR(panel.max.y, 2532 - 120, 0.01f);
    EXPECT_NEAR(panel.max.x, 1170, 0.01f);
    // Here the gap of 75 is in canvas units and is multiplied by the scale, unlike the 120 pixel
    // inset.
    EXPECT_NEAR(top->ScreenRect().max.y, 2532 - 120 - (130 - 55) * canvas->scaleFactor(), 0.01f);
}

}  // namespace
}  // namespace engine
