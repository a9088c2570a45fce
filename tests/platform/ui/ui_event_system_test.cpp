/*
 * Follows a pointer from press to release and checks when that counts as a button click. The
 * fixture builds a canvas with an event system and one labelled button whose listener counts
 * clicks. Most tests feed pointer input and step the world, since the event system handles input
 * during a step. The last one calls UiEventSystem::Click, which finds and presses the button at a
 * point directly.
 */
#include "platform/ui/ui_event_system.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "tests/platform/ui/ui_test_support.h"
#include "tests/support/test_world.h"

namespace engine {
namespace {

// The button is 400 by 150 around this point, covering x from 340 to 740 and y from 325 to 475, so
// the other point is far above it.
constexpr glm::vec2 kOnButton{540, 400};
constexpr glm::vec2 kOffButton{540, 1500};

class UiEventSystemTest : public ::testing::Test {
  protected:
    TestWorld world;
    GameObject* canvas = nullptr;
    Button* button = nullptr;
    int clicks = 0;

    // Build is separate from SetUp because the table test also calls it after each world restart,
    // when the old canvas and button pointers no longer serve.
    void SetUp() override { Build(); }

    // A canvas with a retry button (an image with a label on it) and the event system.
    void Build() {
        clicks = 0;
        canvas = &world.Create("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<UiEventSystem>();
        Image& background = MakeElement<Image>("Retry", canvas, kOnButton, {400, 150});
        button = &background.gameObject().AddComponent<Button>();
        button->onClick.AddListener([this] { ++clicks; });
        // The label covers the button's middle and is hit before the image below it, so a press
        // there must be passed up to the Button on its parent.
        MakeElement<Text>("Label", &background.gameObject(), kOnButton, {300, 100}).text = "RETRY";
        world.Step();
    }
};

TEST_F(UiEventSystemTest, AButtonClicksOnPressAndReleaseOverItAsAFingerWould) {
    auto press = [this](glm::vec2 at) {
        world.Down(at);
        world.Step();
    };
    auto releaseAt = [this](glm::vec2 at) {
        // The pointer moves before it lifts, within the same step, so the release is judged at the
        // new position.
        InputFeed::PointerMove(at);
        world.Up();
        world.Step();
    };
    struct Case {
        std::string name;
        std::function<void()> change;  // made before the press, or after it when `whileHeld`
        bool whileHeld;
        glm::vec2 pressAt, releaseAt;
        int clicks;
    };
    // In the second case x is 540 + 180 = 720, which is past the label's edge at 690 but inside
    // the button's at 740. The press lands on the image and the release on the label, and it still
    // clicks, so the two ends are matched by button and not by graphic.
    const std::vector<Case> cases = {
        {"pressed and released on it", {}, false, kOnButton, kOnButton, 1},
        {"pressed beside the label, released on it", {}, false, kOnButton + glm::vec2(180, 0), kOnButton, 1},
        {"dragged off before the release", {}, false, kOnButton, kOffButton, 0},
        {"pressed elsewhere and released on it", {}, false, kOffButton, kOnButton, 0},
        {"its object inactive", [this] { button->gameObject().SetActive(false); }, false, kOnButton,
         kOnButton, 0},
        {"not interactable", [this] { button->interactable = false; }, false, kOnButton, kOnButton, 0},
        {"made not interactable while held", [this] { button->interactable = false; }, true, kOnButton,
         kOnButton, 0},
        {"disabled while held", [this] { button->SetEnabled(false); }, true, kOnButton, kOnButton, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cases disable or deactivate things, so each one starts from a rebuilt scene with the
        // count back at 0.
        world.Restart();
        Build();
        if (c.change && !c.whileHeld) c.change();
        press(c.pressAt);
        // The button is valid when pressed and changes before the release, so its state has to be
        // looked at again then.
        if (c.change && c.whileHeld) c.change();
        world.Step(3);  // held a while
        releaseAt(c.releaseAt);
        EXPECT_EQ(clicks, c.clicks);
    }
    // A tap within one frame is a press and a release; a press alone is not a click.
    world.Restart();
    Build();
    world.Tap(kOnButton);
    world.Step();
    EXPECT_EQ(clicks, 1);
    // This press is never released, so the count stays at 1 from the tap however long it is held.
    press(kOnButton);
    world.Step(10);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiEventSystemTest, TheTopmostElementTakesThePressWhetherItIsAButtonOrNot) {
    // Added to the canvas after the retry button, so it lies on top where the two overlap.
    Image& pause = MakeElement<Image>("Pause", canvas, kOnButton, {100, 100});
    int pauses = 0;
    pause.gameObject().AddComponent<Button>().onClick.AddListener([&] { ++pauses; });

    world.Tap(kOnButton);
    world.Step();
    EXPECT_EQ(pauses, 1);
    EXPECT_EQ(clicks, 0);
    // A bare panel over both hides them from the finger.
    MakeElement<Image>("Blocker", canvas, kOnButton, {1000, 1000});
    world.Tap(kOnButton);
    world.Step();
    // Still 1 from the first tap: the blocker has no Button, yet it takes the press instead of
    // letting it through.
    EXPECT_EQ(pauses + clicks, 1);
}

TEST_F(UiEventSystemTest, ClickPressesWhatAFingerWouldWithoutInput) {
    // Click returns the button it pressed, or null if there was none to press, and the listener
    // runs as for a real click.
    EXPECT_EQ(UiEventSystem::Click(kOnButton), button);
    EXPECT_EQ(UiEventSystem::Click(kOffButton), nullptr);
    button->interactable = false;
    EXPECT_EQ(UiEventSystem::Click(kOnButton), nullptr);
    // Three calls but one click, as the second hit no button and the third one that wasn't
    // interactable.
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->Press());
}

}  // namespace
}  // namespace engine
