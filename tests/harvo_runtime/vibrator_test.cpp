/*
 * Checks how a Vibrator shakes an object along its chosen axes, returns it to rest and logs once
 * when done. Each test makes a vibrator, calls Shake, steps the world and reads the local
 * position, the tween handles or the captured log. With the default four repeats, a beat lasts
 * 0.06 s, the shaking of a lone axis takes 0.24 s, and a separate timer logs at 0.3 s. Further
 * tests cover a second Shake, Cancel, paused time and settings that leave nothing to shake.
 */
#include "harvo_runtime/vibrator.h"

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "platform/base/log.h"
#include "platform/scene/game_object.h"
#include "tests/support/test_world.h"

namespace {

// Frames of 1/200 s, so the 0.06 s beats are sampled finely.
class VibratorTest : public ::testing::Test {
  protected:
    Vibrator& Make(bool x, bool y, bool z) {
        auto& vibrator = world.Create("Shaker").AddComponent<Vibrator>();
        vibrator._x = x;
        vibrator._y = y;
        vibrator._z = z;
        // Gives the component a frame to start before a test calls Shake.
        world.Step();
        return vibrator;
    }
    // The end of a shake shows up only as a log line here. The capture belongs to the fixture, so
    // the count runs on across world restarts within a test.
    int completions() const {
        int count = 0;
        for (const engine::LogLine& line : log.Lines())
            if (line.text == "CompleteCallback") ++count;
        return count;
    }
    glm::vec3 at(const Vibrator& v) const { return v.transform().localPosition(); }

    engine::TestWorld world{1.0f / 200.0f};
    engine::LogCapture log;
};

TEST_F(VibratorTest, DefaultsOnXShakeFourBeatsThenLogAtThreeTenths) {
    Vibrator& vibrator = Make(true, false, false);
    vibrator.Shake();
    float reach = 0.0f;
    for (int frame = 0; frame < 47; ++frame) {  // 0.235 s: inside the fourth beat
        world.Step();
        reach = std::max(reach, std::abs(at(vibrator).x));
        EXPECT_FLOAT_EQ(at(vibrator).y, 0.0f);
    }
    // The largest offset is collected over the frames because a single sample could fall anywhere
    // in a beat.
    EXPECT_NEAR(reach, 0.2f, 0.01f);
    // This reaches 0.245 s, just past the fourth beat's end at 4 * 0.06 = 0.24 s, while the timer
    // still has a beat to go.
    world.StepSeconds(0.01);
    EXPECT_NEAR(at(vibrator).x, 0.0f, 1e-5f);  // every beat ends at rest
    EXPECT_TRUE(vibrator.shakeTweenX.isNotTweening());
    world.StepSeconds(0.05);  // 0.295 s
    EXPECT_EQ(completions(), 0);
    world.StepSeconds(0.01);
    EXPECT_EQ(completions(), 1);
}

// The delay of an axis is its place among the shaking axes divided by their number: three axes
// start at 0, 0.02 and 0.04 s, two at 0 and 0.03 s. The last of three thus ends at 0.04 + 0.24 =
// 0.28 s, before the timer fires at 5 * 0.06 = 0.3 s.
TEST_F(VibratorTest, AxesStartStaggeredAcrossOneBeatAndTheTimerWaitsOneBeatMore) {
    struct Case {
        bool x, y, z;
        float delayX, delayY, delayZ;  // in beats; -1 for an axis that does not shake
    };
    const Case cases[] = {
        {true, true, true, 0.0f, 1.0f / 3.0f, 2.0f / 3.0f},
        {false, true, true, -1.0f, 0.0f, 0.5f},
        {false, false, true, -1.0f, -1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        world.Restart(1.0f / 200.0f);
        Vibrator& vibrator = Make(c.x, c.y, c.z);
        vibrator.Shake();
        const TweenID* handles[] = {&vibrator.shakeTweenX, &vibrator.shakeTweenY, &vibrator.shakeTweenZ};
        const float delays[] = {c.delayX, c.delayY, c.delayZ};
        for (int axis = 0; axis < 3; ++axis) {
            if (delays[axis] < 0.0f) {
                EXPECT_TRUE(handles[axis]->isNotTweening()) << "axis " << axis;
                continue;
            }
            // The handle must be live before tween() is read for its delay, so a failure stops the
            // test here.
            ASSERT_TRUE(handles[axis]->isTweening()) << "axis " << axis;
            EXPECT_NEAR(handles[axis]->tween().delay(), 0.06f * delays[axis], 1e-6f) << "axis " << axis;
        }
        EXPECT_NEAR(vibrator.callbackTween.tween().duration(), 0.06f * 5.0f, 1e-6f);
    }
}

// One repeat gives a timer of (1 + 1) * 0.06 = 0.12 s, and the two checks sit just before and just
// after it, at 0.115 and 0.125 s.
TEST_F(VibratorTest, OneRepeatLogsAtTwoBeats) {
    Vibrator& vibrator = Make(true, false, false);
    vibrator.repeatTimes = 1;
    vibrator.Shake();
    world.StepSeconds(0.115);
    EXPECT_EQ(completions(), 0);
    world.StepSeconds(0.01);
    EXPECT_EQ(completions(), 1);
}

TEST_F(VibratorTest, ShakeDuringAShakeReturnsToRestAndOnlyTheNewTimerLogs) {
    Vibrator& vibrator = Make(true, true, false);
    vibrator.Shake();
    world.StepSeconds(0.1);
    ASSERT_GT(std::abs(at(vibrator).x) + std::abs(at(vibrator).y), 0.0f);
    vibrator.Shake();
    // No frame has passed since the second Shake, so the call itself has put both axes back at
    // rest.
    EXPECT_NEAR(at(vibrator).x, 0.0f, 1e-6f);
    EXPECT_NEAR(at(vibrator).y, 0.0f, 1e-6f);
    // Stands at 0.35 s in all. The second timer began at 0.1 s and so logs at 0.4 s, which the
    // next step passes.
    world.StepSeconds(0.25);  // the first timer would have logged at 0.3 s
    EXPECT_EQ(completions(), 0);
    world.StepSeconds(0.06);
    EXPECT_EQ(completions(), 1);
    EXPECT_NEAR(at(vibrator).x, 0.0f, 1e-5f);
    EXPECT_NEAR(at(vibrator).y, 0.0f, 1e-5f);
}

TEST_F(VibratorTest, CancelLeavesEveryAxisAtRestIncludingOnesStillWaiting) {
    Vibrator& vibrator = Make(true, true, true);
    // A rest position away from the origin shows that Cancel returns to where the object stood at
    // Shake, not to zero.
    vibrator.transform().SetLocalPosition({1.0f, 2.0f, 3.0f});
    vibrator.Shake();
    // Three frames are 0.015 s, and the Y axis starts only after 0.02 s.
    world.Step(3);  // X moving, Y and Z still in their stagger delay
    vibrator.Cancel();
    EXPECT_EQ(at(vibrator), glm::vec3(1.0f, 2.0f, 3.0f));
    world.StepSeconds(0.5);
    EXPECT_EQ(at(vibrator), glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(completions(), 0);
}

TEST_F(VibratorTest, OnUnscaledTimeItShakesThroughAPause) {
    Vibrator& vibrator = Make(true, false, false);
    // Scaled time stands still from here on, so the log line can only come from a timer that runs
    // on unscaled time.
    world.SetTimeScale(0.0f);
    vibrator.Shake();
    world.StepSeconds(0.31);
    EXPECT_EQ(completions(), 1);
}

TEST_F(VibratorTest, NoAxisOrNoBeatsMovesNothingAndNeverLogs) {
    struct Case {
        bool x;
        int repeatTimes;
    };
    // With no repeats the timer rule would still give one beat, and with -1 a time of zero.
    // Neither may log, so a shake with nothing to do must not start the timer.
    const Case cases[] = {{false, 4}, {true, 0}, {true, -1}};
    for (const Case& c : cases) {
        world.Restart(1.0f / 200.0f);
        Vibrator& vibrator = Make(c.x, false, false);
        vibrator.repeatTimes = c.repeatTimes;
        vibrator.Shake();
        EXPECT_TRUE(vibrator.shakeTweenX.isNotTweening()) << "repeatTimes " << c.repeatTimes;
        world.StepSeconds(1.0);
        EXPECT_EQ(at(vibrator), glm::vec3(0.0f)) << "repeatTimes " << c.repeatTimes;
    }
    EXPECT_EQ(completions(), 0);
}

}  // namespace
