/*
 * Moves a tracked object by known steps and checks what the tracker reports after a frame, or
 * straight after a direct call. The fixture steps once after adding the component, so the recorded
 * position already matches the object when a test begins. From there the tests follow two separate
 * things: the recorded position, which may lag behind the object, and the direction from it to the
 * object.
 */
#include "harvo_runtime/last_pos.h"

#include <gtest/gtest.h>

#include "platform/scene/game_object.h"
#include "tests/support/test_world.h"

namespace {

class LastPosTest : public ::testing::Test {
  protected:
    LastPos& Make(glm::vec3 at = glm::vec3(0.0f)) {
        engine::GameObject& go = world.Create("Tracked");
        go.transform().SetPosition(at);
        auto& tracker = go.AddComponent<LastPos>();
        world.Step();
        return tracker;
    }
    // Moves the object by `step` and runs one frame.
    void Move(LastPos& tracker, glm::vec3 step) {
        tracker.transform().SetPosition(tracker.transform().position() + step);
        world.Step();
    }
    engine::TestWorld world;
};

TEST_F(LastPosTest, StartRecordsWhereTheObjectIs) {
    const LastPos& tracker = Make({1.0f, 2.0f, 3.0f});
    EXPECT_EQ(tracker.pos, glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(tracker.direction, glm::vec3(0.0f));
    EXPECT_FALSE(tracker.isMoving());
}

TEST_F(LastPosTest, CreepingAccumulatesUntilItPassesTheThresholdThenStartsAgain) {
    LastPos& tracker = Make();
    // With a threshold of 0.01, steps of 0.004 leave the recorded position behind at 0.004 and
    // 0.008. At 0.012 it catches up, yet delta still reads 0.012 in that frame, and the next step
    // counts from the new position, giving 0.004 again.
    const float expected[] = {0.004f, 0.008f, 0.012f, 0.004f, 0.008f, 0.012f, 0.004f};
    for (size_t frame = 0; frame < std::size(expected); ++frame) {
        Move(tracker, {0.004f, 0.0f, 0.0f});
        EXPECT_NEAR(tracker.delta(), expected[frame], 1e-6f) << "frame " << frame;
        EXPECT_TRUE(tracker.isMoving()) << "frame " << frame;  // even below the threshold
        const bool caughtUp = expected[frame] > 0.01f;
        EXPECT_EQ(tracker.pos == tracker.transform().position(), caughtUp) << "frame " << frame;
    }
}

TEST_F(LastPosTest, StandingStillKeepsTheLastRealHeading) {
    LastPos& tracker = Make();
    Move(tracker, {0.0f, 0.0f, 0.5f});
    EXPECT_EQ(tracker.nonZeroDirection, glm::vec3(0.0f, 0.0f, 0.5f));
    Move(tracker, glm::vec3(0.0f));
    EXPECT_FALSE(tracker.isMoving());
    EXPECT_EQ(tracker.nonZeroDirection, glm::vec3(0.0f, 0.0f, 0.5f));
}

TEST_F(LastPosTest, UpdateCurrentDataSeesAMoveAtOnceAndResetZeroesTheDirection) {
    LastPos& tracker = Make();
    tracker.transform().SetPosition({0.0f, 0.0f, 2.0f});
    tracker.UpdateCurrentData();
    EXPECT_EQ(tracker.direction, glm::vec3(0.0f, 0.0f, 2.0f));
    EXPECT_EQ(tracker.pos, glm::vec3(0.0f));  // no catch-up
    // Reset brings the recorded position up to the object, but leaves the last non-zero direction
    // in place.
    tracker.Reset();
    EXPECT_EQ(tracker.pos, glm::vec3(0.0f, 0.0f, 2.0f));
    EXPECT_EQ(tracker.direction, glm::vec3(0.0f));
    EXPECT_EQ(tracker.nonZeroDirection, glm::vec3(0.0f, 0.0f, 2.0f));
}

}  // namespace
