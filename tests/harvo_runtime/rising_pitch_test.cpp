/*
 * Checks a pitch that climbs by a step with each play, stops at the top of its range and falls
 * back to the low end after one second without a play. newPitch gives the pitch for this play and
 * moves on, while upcomingPitch shows the next one without moving. Settings go in before the first
 * world step, because the component takes its low end when it starts.
 */
#include "harvo_runtime/rising_pitch.h"

#include <vector>

#include <gtest/gtest.h>

#include "platform/scene/game_object.h"
#include "tests/support/test_world.h"

namespace {

class RisingPitchTest : public ::testing::Test {
  protected:
    // A started RisingPitch with the given settings.
    RisingPitch& Make(glm::vec2 range = {1.0f, 2.0f}, float increasement = 0.1f) {
        auto& rising = world.Create("Pitch").AddComponent<RisingPitch>();
        rising.pitchRange = range;
        rising.increasement = increasement;
        world.Step();
        return rising;
    }
    engine::TestWorld world;
};

TEST_F(RisingPitchTest, PlaysInQuickSuccessionStartAtTheLowEndAndClimbWithinTheRange) {
    struct Case {
        glm::vec2 range;
        float increasement;
        std::vector<float> pitches;
    };
    const Case cases[] = {
        {{1.0f, 2.0f}, 0.1f, {1.0f, 1.1f, 1.2f}},
        {{0.5f, 0.7f}, 0.15f, {0.5f, 0.65f, 0.7f, 0.7f}},
        {{1.0f, 2.0f}, 0.0f, {1.0f, 1.0f, 1.0f}},
        // A negative step stays at the low end rather than sinking below it.
        {{1.0f, 2.0f}, -0.1f, {1.0f, 1.0f}},
    };
    for (const Case& c : cases) {
        world.Restart();
        RisingPitch& rising = Make(c.range, c.increasement);
        // No time passes between these plays, so the fall-back cannot interfere. With 0.5 to 0.7
        // and a step of 0.15 the third play would reach 0.8 and is held at 0.7.
        for (size_t i = 0; i < c.pitches.size(); ++i)
            EXPECT_NEAR(rising.newPitch(), c.pitches[i], 1e-5f)
                << "increasement " << c.increasement << ", play " << i;
    }
}

TEST_F(RisingPitchTest, TwelvePlaysATenthApartRiseToTwoAndStayThere) {
    RisingPitch& rising = Make();
    for (int i = 0; i < 12; ++i) {
        const float expected = i < 10 ? 1.0f + 0.1f * static_cast<float>(i) : 2.0f;
        EXPECT_NEAR(rising.newPitch(), expected, 1e-5f) << "play " << i;
        // The gaps add up to 1.2 s, longer than the delay, so the climb lasts because each play
        // restarts the timer.
        world.StepSeconds(0.1);
    }
    EXPECT_FLOAT_EQ(rising.upcomingPitch(), 2.0f);
}

TEST_F(RisingPitchTest, ThePitchFallsBackOneDelayAfterTheLastPlayNotTheFirst) {
    RisingPitch& rising = Make();
    rising.newPitch();
    world.StepSeconds(0.9);
    rising.newPitch();
    world.StepSeconds(0.95);  // 1.85 s: the first play's timer would have fired at 1.0 s
    EXPECT_NEAR(rising.upcomingPitch(), 1.2f, 1e-5f);
    // The second play came at 0.9 s, so its timer is due at 1.9 s, between the two checks.
    world.StepSeconds(0.1);  // 1.95 s
    EXPECT_FLOAT_EQ(rising.upcomingPitch(), 1.0f);
    EXPECT_FLOAT_EQ(rising.newPitch(), 1.0f);
}

TEST_F(RisingPitchTest, TheFallBackCountsRealTimeSoItComesWhileTheGameIsPaused) {
    RisingPitch& rising = Make();
    // At time scale 0 a timer counting game time would stand still and the pitch would stay at
    // 1.2.
    world.SetTimeScale(0.0f);
    rising.newPitch();
    rising.newPitch();
    world.StepSeconds(0.9);
    EXPECT_NEAR(rising.upcomingPitch(), 1.2f, 1e-5f);
    world.StepSeconds(0.2);
    EXPECT_FLOAT_EQ(rising.upcomingPitch(), 1.0f);
}

TEST_F(RisingPitchTest, StartTakesTheAuthoredLowEnd) {
    auto& rising = world.Create("Pitch").AddComponent<RisingPitch>();
    rising.pitchRange = {0.8f, 1.2f};
    EXPECT_FLOAT_EQ(rising.upcomingPitch(), 1.0f);  // the default until it starts
    world.Step();
    EXPECT_FLOAT_EQ(rising.upcomingPitch(), 0.8f);
}

}  // namespace
