/*
 * Checks that StartBuffer() sets hasBuffer for a limited span of real time, that ResetBuffer()
 * clears it early, and that a new start replaces the old timer.
 */
#include "core/input_buffer.h"

#include <gtest/gtest.h>

#include "platform/scene/game_object.h"
#include "platform/tween/tween_engine.h"
#include "tests/support/test_world.h"

namespace {

class InputBufferTest : public ::testing::Test {
  protected:
    InputBuffer& Make() { return world.Create("buffer").AddComponent<InputBuffer>(); }
    engine::TestWorld world;
};

TEST_F(InputBufferTest, RemembersForItsDurationInRealTime) {
    InputBuffer& buffer = Make();
    world.SetTimeScale(0.0f);  // the buffer counts real time whatever the scale
    buffer.StartBuffer();
    world.StepSeconds(0.45);
    EXPECT_TRUE(buffer.hasBuffer);
    // 0.45 s and then 0.55 s bracket the default period of 0.5 s.
    world.StepSeconds(0.1);
    EXPECT_FALSE(buffer.hasBuffer);
}

TEST_F(InputBufferTest, ResetForgetsAtOnceAndLeavesNoTimer) {
    InputBuffer& buffer = Make();
    buffer.StartBuffer();
    world.StepSeconds(0.1);
    buffer.ResetBuffer();
    EXPECT_FALSE(buffer.hasBuffer);
    // A timer left running could later clear the flag of a newer input.
    EXPECT_EQ(engine::TweenEngine::RunningCount(), 0);
}

TEST_F(InputBufferTest, ANewInputRestartsThePeriod) {
    InputBuffer& buffer = Make();
    buffer.StartBuffer();
    world.StepSeconds(0.4);
    buffer.StartBuffer();
    world.StepSeconds(0.4);
    // 0.8 s after the first start its timer would have expired at 0.5 s; the second runs until 0.9
    // s.
    EXPECT_TRUE(buffer.hasBuffer);
    EXPECT_EQ(engine::TweenEngine::RunningCount(), 1);
}

}  // namespace
