/*
 * Events queued through InputFeed stay invisible until the world steps; that step turns them into
 * the down, held and up answers that Input gives for the frame. A table of frame sequences runs
 * once for the pointer and once for a key, so both must obey the same edge rules. The remaining
 * tests cover when state changes, that buttons and keys don't affect each other, and what a
 * restarted world forgets.
 */
#include "platform/input/input.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/test_world.h"

namespace engine {
namespace {

class InputTest : public ::testing::Test {
  protected:
    TestWorld world;
};

// One frame of a case: what the host queues before it, and what the frame then sees.
struct FrameInput {
    // May be empty: the frame then shows how held state carries over and edges clear.
    std::string queued;  // 'd' press, 'u' release, in order
    bool down, held, up;
};

struct EdgeCase {
    std::string name;
    std::vector<FrameInput> frames;
};

TEST_F(InputTest, QueuedEventsBecomeThisFramesEdges) {
    // Edges record that something happened in the frame, while held is the state at its end. With
    // the button already held, "udu" releases, presses and releases again, so down and up are both
    // true and held is false. In "dd" the second press changes nothing, and a "d" in the next
    // frame gives no new down edge because the button is still held.
    const std::vector<EdgeCase> cases = {
        {"press, hold, release",
         {{"d", true, true, false},
          {"", false, true, false},
          {"u", false, false, true},
          {"", false, false, false}}},
        {"a press and release in one frame both register",
         {{"du", true, false, true}, {"", false, false, false}}},
        {"released, pressed again and released within one frame",
         {{"d", true, true, false}, {"udu", true, false, true}}},
        {"a repeated press or a stray release is ignored",
         {{"u", false, false, false}, {"dd", true, true, false}, {"d", false, true, false}}},
    };
    // The same rules hold for the pointer and for keys.
    for (const bool keys : {false, true}) {
        for (const EdgeCase& c : cases) {
            SCOPED_TRACE(c.name + (keys ? " (key)" : " (pointer)"));
            // A fresh world for each case, since a button left held by one would swallow the first
            // press of the next.
            world.Restart();
            for (size_t i = 0; i < c.frames.size(); ++i) {
                const FrameInput& f = c.frames[i];
                for (char e : f.queued) {
                    if (keys)
                        e == 'd' ? InputFeed::KeyDown(Key::Space) : InputFeed::KeyUp(Key::Space);
                    else
                        e == 'd' ? InputFeed::PointerDown() : InputFeed::PointerUp();
                }
                // The whole string is queued before this single step, so all its events land in
                // one frame.
                world.Step();
                const bool down = keys ? Input::GetKeyDown(Key::Space) : Input::GetMouseButtonDown(0);
                const bool held = keys ? Input::GetKey(Key::Space) : Input::GetMouseButton(0);
                const bool up = keys ? Input::GetKeyUp(Key::Space) : Input::GetMouseButtonUp(0);
                EXPECT_EQ(down, f.down) << "frame " << i + 1;
                EXPECT_EQ(held, f.held) << "frame " << i + 1;
                EXPECT_EQ(up, f.up) << "frame " << i + 1;
            }
        }
    }
}

TEST_F(InputTest, StateChangesOnlyAtTheInputPhase) {
    InputFeed::PointerMove({100, 200});
    InputFeed::PointerDown();
    EXPECT_FALSE(Input::GetMouseButton(0)) << "queued, not yet applied";
    // The position waits for the step as well, not just the button.
    EXPECT_EQ(Input::mousePosition(), glm::vec2(0, 0));
    world.Step();
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), glm::vec2(100, 200));
    InputFeed::PointerMove({110, 210});
    InputFeed::PointerMove({120, 220});
    world.Step();
    EXPECT_EQ(Input::mousePosition(), glm::vec2(120, 220)) << "the latest move wins";
}

TEST_F(InputTest, ButtonsAndKeysAreIndependent) {
    InputFeed::PointerDown(1);
    InputFeed::KeyDown(Key::A);
    world.Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetKey(Key::A));
    EXPECT_FALSE(Input::GetKey(Key::B));
    // An index out of range answers false instead of failing.
    EXPECT_FALSE(Input::GetMouseButton(7)) << "no such button";
    InputFeed::PointerDown(-1);  // ignored, not a crash
}

TEST_F(InputTest, ANewWorldStartsWithNothingHeld) {
    world.Down({5, 5});
    world.Step();
    // Left queued on purpose. The pointer press above was already applied by a step, so the
    // restart has to clear both current state and waiting events.
    InputFeed::KeyDown(Key::Escape);
    world.Restart();
    // Without this step the queued key would stay unseen even if it had survived the restart.
    world.Step();
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetKeyDown(Key::Escape)) << "events queued for the old world are dropped";
    EXPECT_EQ(Input::mousePosition(), glm::vec2(0, 0));
}

}  // namespace
}  // namespace engine
