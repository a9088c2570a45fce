/*
 * Checks the game clock: its scaled, capped and real times, its reset with a new world, the values
 * its setters refuse, and what it reads during a physics step. The clock is static state, so the
 * tests drive it through a TestWorld, setting the scale, stepping frames and then reading Time.
 */
#include "platform/time/time.h"

#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/base/log.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "tests/support/test_world.h"

namespace engine {
namespace {

class TimeTest : public ::testing::Test {
  protected:
    TestWorld world;
};

struct ClockCase {
    std::string name;
    float timeScale;
    float frameDelta;
    int frames;
    float deltaTime, unscaledDeltaTime;  // of the last frame
    float time, unscaledTime, realtime;  // after all frames
};

TEST_F(TimeTest, FramesAdvanceScaledCappedAndRealClocks) {
    const std::vector<ClockCase> cases = {
        {"normal", 1.0f, 0.02f, 10, 0.02f, 0.02f, 0.2f, 0.2f, 0.2f},
        {"slow motion", 0.25f, 0.02f, 10, 0.005f, 0.02f, 0.05f, 0.2f, 0.2f},
        {"paused", 0.0f, 0.02f, 10, 0.0f, 0.02f, 0.0f, 0.2f, 0.2f},
        {"hitches are capped before scaling", 0.5f, 1.0f, 3, 1.0f / 6.0f, 1.0f / 3.0f, 0.5f, 1.0f, 3.0f},
    };
    // In the hitch case each 1 s frame is capped to 1/3 s and then halved to 1/6 s. Three frames
    // add up to 0.5 s scaled and 1 s unscaled, while real time is not capped and reaches 3 s.
    for (const ClockCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Restart clears the totals of the previous case and also puts the scale back to 1, so the
        // scale has to be set after it.
        world.Restart(c.frameDelta);
        world.SetTimeScale(c.timeScale);
        world.Step(c.frames);
        EXPECT_FLOAT_EQ(Time::deltaTime(), c.deltaTime);
        EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), c.unscaledDeltaTime);
        EXPECT_NEAR(Time::time(), c.time, 1e-5);
        EXPECT_NEAR(Time::unscaledTime(), c.unscaledTime, 1e-5);
        EXPECT_NEAR(Time::realtimeSinceStartup(), c.realtime, 1e-5);
        EXPECT_EQ(Time::frameCount(), c.frames);
    }
}

TEST_F(TimeTest, ANewWorldStartsTheClockAgain) {
    // The settings are moved off their defaults first, so that the restart has something to undo.
    world.SetTimeScale(0.5f);
    Time::SetFixedDeltaTime(0.01f);
    Time::SetTargetFrameRate(60);
    world.Step(5);
    world.Restart();
    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_EQ(Time::time(), 0.0f);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
    EXPECT_FLOAT_EQ(Time::maximumDeltaTime(), 1.0f / 3.0f);
    EXPECT_EQ(Time::targetFrameRate(), -1);
}

TEST_F(TimeTest, SettersRefuseMeaninglessValues) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A negative or NaN scale is not ignored but becomes 0, which stops scaled time.
    for (float scale : {-1.0f, nan}) {
        Time::SetTimeScale(scale);
        EXPECT_EQ(Time::timeScale(), 0.0f);
    }
    // Opened after the scale loop, so that the count covers the step setters alone.
    LogCapture log;
    for (float step : {0.0f, -0.02f, nan}) {
        Time::SetFixedDeltaTime(step);
        Time::SetMaximumDeltaTime(step);
    }
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
    EXPECT_FLOAT_EQ(Time::maximumDeltaTime(), 1.0f / 3.0f);
    // Three bad values through two setters log one error apiece, and both settings keep their
    // defaults.
    EXPECT_EQ(log.Count(LogLevel::Error), 6);
}

TEST_F(TimeTest, FixedUnscaledDeltaIsTheStepInRealSeconds) {
    // The step is divided by the scale: 0.02 / 0.5 = 0.04. At scale 0 there is nothing to divide
    // by, and the plain step is returned.
    for (auto [scale, expected] : {std::pair{1.0f, 0.02f}, {0.5f, 0.04f}, {4.0f, 0.005f}, {0.0f, 0.02f}}) {
        Time::SetTimeScale(scale);
        EXPECT_FLOAT_EQ(Time::fixedUnscaledDeltaTime(), expected) << "scale " << scale;
    }
}

// Reads the clock from inside the physics step and from Update.
struct ClockReader : Behaviour {
    // The starting values are the opposite of what the test expects, so a callback that never ran
    // makes it fail.
    float fixedDelta = -1, fixedUnscaled = -1, fixedNow = -1, updateDelta = -1;
    bool sawFixedStep = false, fixedStepInUpdate = true;
    void FixedUpdate() override {
        fixedDelta = Time::deltaTime();
        fixedUnscaled = Time::unscaledDeltaTime();
        fixedNow = Time::time();
        sawFixedStep = Time::inFixedTimeStep();
    }
    void Update() override {
        updateDelta = Time::deltaTime();
        fixedStepInUpdate = Time::inFixedTimeStep();
    }
};

TEST_F(TimeTest, InsideAPhysicsStepTheClockReadsTheStep) {
    auto& reader = world.Create().AddComponent<ClockReader>();
    world.SetTimeScale(0.5f);
    world.Step(6);  // 0.05 s of scaled time: two steps, the last at 0.04
    // Inside FixedUpdate the time is that of the step, 0.04, not the 0.05 s the frames have
    // reached, and the unscaled delta is 0.02 / 0.5.
    EXPECT_FLOAT_EQ(reader.fixedDelta, 0.02f);
    EXPECT_FLOAT_EQ(reader.fixedUnscaled, 0.04f);
    EXPECT_FLOAT_EQ(reader.fixedNow, 0.04f);
    EXPECT_FLOAT_EQ(Time::fixedTime(), 0.04f);
    EXPECT_TRUE(reader.sawFixedStep);
    // Update sees the frame's delta again, 1/60 s times the 0.5 scale.
    EXPECT_FLOAT_EQ(reader.updateDelta, 0.5f / 60.0f);
    EXPECT_FALSE(reader.fixedStepInUpdate);
}

}  // namespace
}  // namespace engine
