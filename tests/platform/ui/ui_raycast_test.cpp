/*
 * Checks which graphics lie under a point and in what order. Canvases are ranked by sortOrder
 * first; within a canvas, children come before their parent and later siblings before earlier
 * ones. RaycastAll fills a list with the topmost first, and RaycastTop gives the first of them.
 * The second test shows what takes a graphic out of the list without hiding those behind it.
 */
#include "platform/ui/ui_raycast.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "tests/platform/ui/ui_test_support.h"
#include "tests/support/test_world.h"

namespace engine {
namespace {

class UiRaycastTest : public ::testing::Test {
  protected:
    TestWorld world;

    // Turns the hits into object names in the order they were found, so that a failed comparison
    // prints something readable and checks order as well as content.
    static std::vector<std::string> HitNames(glm::vec2 point) {
        std::vector<Graphic*> hits;
        UiRaycast::RaycastAll(point, hits);
        std::vector<std::string> names;
        for (const Graphic* g : hits)
            names.push_back(g->gameObject().name);
        return names;
    }
};

TEST_F(UiRaycastTest, HitsComeTopmostFirstBySortOrderThenHierarchy) {
    GameObject& popups = world.Create("Popups");
    // The popups canvas is created before the HUD, so its toast comes first because of the sort
    // order and not because of creation order.
    popups.AddComponent<Canvas>().sortOrder = 5;
    GameObject& hud = world.Create("Hud");
    hud.AddComponent<Canvas>();
    const glm::vec2 at{540, 960};
    MakeElement<Image>("Toast", &popups, at, {200, 200});
    GameObject& panel = MakeElement<Image>("Panel", &hud, at, {800, 800}).gameObject();
    MakeElement<Image>("Button", &panel, at, {300, 100});
    MakeElement<Text>("Label", &panel, at, {300, 100});  // a later sibling draws over the button
    // Covers 75 to 125 on both axes, so it must be missing from the hits although it is the last
    // sibling on its canvas.
    MakeElement<Image>("Elsewhere", &hud, {100, 100}, {50, 50});

    EXPECT_EQ(HitNames(at), (std::vector<std::string>{"Toast", "Label", "Button", "Panel"}));
    // The rectangle's edge still counts; just past it does not.
    EXPECT_EQ(HitNames({540 + 400, 960}), std::vector<std::string>{"Panel"});
    // The panel is 800 wide around 540, so its right edge is at 940 and this point is one pixel
    // beyond.
    EXPECT_TRUE(HitNames({540 + 401, 960}).empty());
    EXPECT_EQ(UiRaycast::RaycastTop(at)->gameObject().name, "Toast");
}

TEST_F(UiRaycastTest, WhatCannotCatchThePointerIsPassedOver) {
    struct Case {
        std::string name;
        std::function<void(Image& front, GameObject& canvas)> change;
    };
    // Each change disables the front graphic's claim in a different place: on the graphic, on its
    // object, on its rectangle or on the canvas above it.
    const std::vector<Case> cases = {
        {"not a raycast target", [](Image& front, GameObject&) { front.raycastTarget = false; }},
        {"disabled", [](Image& front, GameObject&) { front.SetEnabled(false); }},
        {"inactive", [](Image& front, GameObject&) { front.gameObject().SetActive(false); }},
        {"no rectangle",
         [](Image& front, GameObject&) {
             // Removed at once, because the raycast follows with no world step in between.
             DestroyImmediate(*front.gameObject().GetComponent<RectTransform>());
         }},
        {"on a disabled canvas",
         [](Image&, GameObject& canvas) { canvas.GetComponent<Canvas>()->SetEnabled(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.Restart();
        GameObject& back = world.Create("Back");
        back.AddComponent<Canvas>();
        MakeElement<Image>("Behind", &back, {500, 500}, {100, 100});
        GameObject& top = world.Create("Top");
        top.AddComponent<Canvas>().sortOrder = 1;
        Image& front = MakeElement<Image>("Front", &top, {500, 500}, {100, 100});
        // Proves that the front image is hit before the change; without this, a front that was
        // never hittable would pass every case.
        ASSERT_EQ(HitNames({500, 500}), (std::vector<std::string>{"Front", "Behind"}));

        // No step follows, so the raycast has to read the current state and not a list kept from
        // the last frame.
        c.change(front, top);
        EXPECT_EQ(HitNames({500, 500}), std::vector<std::string>{"Behind"});
    }
}

}  // namespace
}  // namespace engine
