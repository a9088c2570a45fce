/*
 * Feeds browser-style finger and mouse events to a TouchInput and checks what the engine's Input
 * reports after the next world step. Events arrive between frames and Frame() then reads button 0,
 * so a press and a release fed together appear in one frame. The tests cover the mapping from CSS
 * points to pixels, which finger or button owns the pointer, and the hook for the first release.
 */
#include "app/web/touch_input.h"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "tests/support/test_world.h"

namespace {

using engine::Input;

class TouchInputTest : public ::testing::Test {
  protected:
    // The buffer has two pixels per CSS point on both axes, so the positions expected below are
    // doubled before y is flipped.
    TouchInputTest() { touch.SetCanvas({360, 640}, {720, 1280}); }

    // One frame: the pointer's went-down, held and went-up as the game sees them.
    std::string Frame() {
        // The step has to come before the reads: events sent since the last frame show in Input
        // only for the frame that follows them.
        world.Step();
        std::string seen;
        if (Input::GetMouseButtonDown(0)) seen += "down ";
        if (Input::GetMouseButton(0)) seen += "held ";
        if (Input::GetMouseButtonUp(0)) seen += "up ";
        // Each word ends in a space, so the last one is cut off; a frame that saw nothing gives
        // "-".
        return seen.empty() ? "-" : seen.substr(0, seen.size() - 1);
    }

    engine::TestWorld world;
    TouchInput touch;
};

TEST_F(TouchInputTest, CssPointsBecomeBufferPixelsFromTheBottomLeft) {
    EXPECT_EQ(touch.ToScreen({0, 0}), glm::vec2(0, 1280));
    EXPECT_EQ(touch.ToScreen({360, 640}), glm::vec2(720, 0));
    // x is 90 * 2 = 180; y counts up from the bottom, so it is 1280 - 160 * 2 = 960.
    EXPECT_EQ(touch.ToScreen({90, 160}), glm::vec2(180, 960));

    touch.TouchStart(7, {90, 160});
    Frame();
    EXPECT_EQ(Input::mousePosition(), glm::vec2(180, 960));
    touch.TouchMove(7, {180, 320});
    Frame();
    EXPECT_EQ(Input::mousePosition(), glm::vec2(360, 640));

    touch.SetCanvas({0, 0}, {0, 0});  // a hidden canvas
    touch.TouchMove(7, {1, 1});
    Frame();
    // A canvas of zero size gives no ratio to scale by, yet the position must still come out as
    // finite numbers.
    EXPECT_EQ(Input::mousePosition(), glm::vec2(1, 0));
}

// A sequence of browser events between frames, and what each frame sees.
struct Step {
    std::vector<std::string> events;  // "start 1", "move 2", "end 1", "mousedown", "mouseup"
    std::string seen;
};

TEST_F(TouchInputTest, TheFirstFingerIsThePointerUntilItLifts) {
    const std::vector<std::pair<std::string, std::vector<Step>>> cases = {
        {"hold and release", {{{"start 1"}, "down held"}, {{}, "held"}, {{"end 1"}, "up"}, {{}, "-"}}},
        {"a tap inside one frame", {{{"start 1", "end 1"}, "down up"}}},
        {"a second finger neither presses nor releases",
         {{{"start 1"}, "down held"}, {{"start 2", "end 2"}, "held"}, {{"end 1"}, "up"}}},
        {"a finger still down after the first lifts is not the pointer",
         {{{"start 1", "start 2"}, "down held"}, {{"end 1"}, "up"}, {{"move 2"}, "-"}, {{"end 2"}, "-"}}},
        {"the mouse counts only while no finger does",
         {{{"mousedown"}, "down held"},
          {{"mouseup"}, "up"},
          {{"start 1", "mousedown"}, "down held"},
          {{"mouseup"}, "held"},
          {{"end 1", "mouseup"}, "up"}}},
        {"a finger takes over a held mouse button",
         {{{"mousedown"}, "down held"}, {{"start 1"}, "held"}, {{"mouseup"}, "held"}, {{"end 1"}, "up"}}},
    };
    for (const auto& [name, steps] : cases) {
        SCOPED_TRACE(name);
        // Button state outlives a frame, so each case gets a restarted world and its own
        // TouchInput; otherwise a finger held by one case would leak into the next.
        world.Restart();
        TouchInput fresh;
        fresh.SetCanvas({360, 640}, {720, 1280});
        for (size_t i = 0; i < steps.size(); ++i) {
            for (const std::string& e : steps[i].events) {
                const size_t space = e.find(' ');
                // "start 2" gives id 2. Mouse events have no space and get 0, which their branches
                // don't use.
                const long id = space == std::string::npos ? 0 : std::stol(e.substr(space + 1));
                if (e.starts_with("start")) fresh.TouchStart(id, {10, 10});
                if (e.starts_with("move")) fresh.TouchMove(id, {20, 20});
                if (e.starts_with("end")) fresh.TouchEnd(id, {20, 20});
                if (e == "mousedown") fresh.MouseDown({10, 10});
                if (e == "mouseup") fresh.MouseUp({10, 10});
            }
            // A step without events still runs a frame, which shows that "held" lasts without new
            // input and that "up" is reported once.
            EXPECT_EQ(Frame(), steps[i].seen) << "step " << i + 1;
        }
    }
}

TEST_F(TouchInputTest, TheGestureHookRunsOnceOnTheFirstRelease) {
    int gestures = 0;
    touch.SetFirstGestureHook([&] { ++gestures; });
    touch.TouchStart(1, {10, 10});
    touch.TouchStart(2, {10, 10});
    touch.TouchEnd(2, {10, 10});  // not the pointer: no gesture of the game's
    EXPECT_EQ(gestures, 0);
    touch.TouchEnd(1, {10, 10});
    // A full mouse click after the pointer finger has lifted is a second release, and the count
    // must stay at 1.
    touch.MouseDown({10, 10});
    touch.MouseUp({10, 10});
    EXPECT_EQ(gestures, 1);
}

}  // namespace
