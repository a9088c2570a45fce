#include "core/time_scale.h"

#include <gtest/gtest.h>

#include "platform/scene/world.h"
#include "platform/time/time.h"
#include "tests/support/test_world.h"

namespace {

using engine::Time;

class TimeScaleTest : public ::testing::Test {
  protected:
    engine::TestWorld world;  // 1/60 s frames; the fixed step is 0.02 s
};

TEST_F(TimeScaleTest, PauseHoldsThroughAFramePauseUntilRecover) {
    TimeScale::Pause();
    TimeScale::FramePause(3);
    world.StepSeconds(0.5);
    EXPECT_FALSE(TimeScale::framePause);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    TimeScale::Recover();
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(TimeScaleTest, FramePauseLastsItsStepsOfRealTime) {
    TimeScale::FramePause(5);  // 5 x 0.02 s
    world.StepSeconds(0.08);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    world.StepSeconds(0.05);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(TimeScaleTest, ASecondFramePauseRestartsTheCount) {
    TimeScale::FramePause(5);
    world.StepSeconds(0.05);
    TimeScale::FramePause(5);
    world.StepSeconds(0.08);  // 0.13 s after the first call: the first lift would have run
    EXPECT_EQ(Time::timeScale(), 0.0f);
    world.StepSeconds(0.05);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(TimeScaleTest, ResetDuringAFramePauseRunsTimeAtOnceAndTheLateLiftChangesNothing) {
    TimeScale::FramePause(5);
    TimeScale::ResetTimeScale();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    world.StepSeconds(0.2);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(TimeScale::framePause);
}

TEST_F(TimeScaleTest, TheFramePauseLiftSurvivesASceneLoad) {
    TimeScale::FramePause(5);
    world.world().RequestSceneLoad([] {}, 1, "Next");
    world.StepSeconds(0.2);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(TimeScaleTest, TweensDriveTheScaleAndAScaledOneStopsAtZero) {
    TimeScale::Tween(0.5f);  // from the current 1 over 1 s of its own slowing time
    world.StepSeconds(2.5);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);

    // On scaled time a tween toward 0 slows itself down as it goes and creeps to a stop.
    engine::TweenDescr toZero = TimeScale::Tween(1.0f, 0.0f).setTime(0.5f);
    world.StepSeconds(3.0);
    EXPECT_LT(Time::timeScale(), 0.05f);
    EXPECT_TRUE(static_cast<bool>(toZero));
    toZero.Cancel();
    TimeScale::Tween(0.0f, 1.0f).setIgnoreTimeScale(true);
    world.StepSeconds(1.1);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

}  // namespace
