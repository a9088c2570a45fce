#include "game/feedback/blip.h"

#include <gtest/gtest.h>

#include "platform/scene/game_object.h"
#include "platform/shapes/shapes.h"
#include "tests/support/test_world.h"

namespace {

// Frames of 0.05 s: with the defaults the ring grows over 2 frames, holds for 4 and fades over 6.
class BlipTest : public ::testing::Test {
  protected:
    BlipTest() {
        disc.radius = 3.0f;
        disc.thickness = 3.0f;
        world.Step();  // Start: takes the disc and hides it
    }

    engine::TestWorld world{0.05f};
    engine::GameObject& go = world.Create("Blip");
    engine::Disc& disc = go.AddComponent<engine::Disc>();
    Blip& blip = go.AddComponent<Blip>();
};

TEST_F(BlipTest, StartsHiddenWithTheDefaultTimings) {
    EXPECT_EQ(blip.disc.Get(), &disc);
    EXPECT_EQ(disc.radius, 0.0f);
    EXPECT_EQ(disc.thickness, 0.0f);
    EXPECT_EQ(blip.showDuration, 0.1f);
    EXPECT_EQ(blip.stayDuration, 0.2f);
    EXPECT_EQ(blip.exitDuration, 0.3f);
}

TEST_F(BlipTest, PlayGrowsHoldsThenWidensAsItThinsAway) {
    blip.Play();
    world.Step();                                                           // half-way through the growth
    EXPECT_NEAR(disc.radius, 1.0f - std::cos(0.25f * 3.14159265f), 1e-3f);  // ease-in-sine
    EXPECT_NEAR(disc.thickness, 0.25f, 1e-3f);                              // ease-in-out-sine
    world.StepSeconds(0.15);                                                // 0.2 s: grown, holding
    EXPECT_EQ(disc.radius, 1.0f);
    EXPECT_EQ(disc.thickness, 0.5f);
    EXPECT_TRUE(blip.radiusTween.isNotTweening());
    world.StepSeconds(0.2);  // 0.4 s: fading since 0.3 s
    EXPECT_GT(disc.radius, 1.0f);
    EXPECT_LT(disc.radius, 1.4f);
    EXPECT_LT(disc.thickness, 0.5f);
    EXPECT_GT(disc.thickness, 0.0f);
    EXPECT_TRUE(blip.radiusTween.isTweening() && blip.thickTween.isTweening());
    world.StepSeconds(0.3);  // 0.7 s: gone
    EXPECT_FLOAT_EQ(disc.radius, 1.4f);
    EXPECT_EQ(disc.thickness, 0.0f);
    EXPECT_TRUE(blip.radiusTween.isNotTweening() && blip.thickTween.isNotTweening());
}

TEST_F(BlipTest, ASecondPlayRestartsTheRingButTheFirstFadeStillFiresEarly) {
    blip.Play();
    world.StepSeconds(0.15);
    blip.Play();  // a second block; its fade is due at 0.45 s, the first one's at 0.3 s
    world.Step();
    EXPECT_LT(disc.radius, 1.0f);  // growing again from nothing
    world.StepSeconds(0.2);        // 0.4 s: the first Play's fade runs
    const float earlyRadius = disc.radius;
    const float earlyThickness = disc.thickness;
    EXPECT_GT(earlyRadius, 1.0f);
    EXPECT_LT(earlyThickness, 0.5f);
    world.StepSeconds(0.1);  // 0.5 s: the second fade restarted from radius 1, thickness 0.5
    EXPECT_LT(disc.radius, earlyRadius);
    EXPECT_GT(disc.thickness, earlyThickness);
    world.StepSeconds(0.3);  // 0.8 s: the second fade is over
    EXPECT_FLOAT_EQ(disc.radius, 1.4f);
    EXPECT_EQ(disc.thickness, 0.0f);
}

TEST_F(BlipTest, HideCancelsTheRingButNotThePendingFade) {
    blip.Play();
    world.Step();
    blip.Hide();
    EXPECT_EQ(disc.radius, 0.0f);
    EXPECT_EQ(disc.thickness, 0.0f);
    world.Step();
    EXPECT_EQ(disc.radius, 0.0f);
    world.StepSeconds(0.3);  // the fade timer of the Play still fires
    EXPECT_GT(disc.radius, 1.0f);
}

TEST_F(BlipTest, AuthoredTimingsStretchTheTimeline) {
    blip.showDuration = 0.5f;
    blip.stayDuration = 1.0f;
    blip.exitDuration = 1.0f;
    blip.Play();
    world.StepSeconds(0.3);
    EXPECT_LT(disc.radius, 1.0f);
    world.StepSeconds(1.0);  // 1.3 s: holding
    EXPECT_EQ(disc.radius, 1.0f);
    world.StepSeconds(0.7);  // 2.0 s: half-way through the fade
    EXPECT_GT(disc.radius, 1.0f);
    EXPECT_GT(disc.thickness, 0.0f);
    world.StepSeconds(0.6);
    EXPECT_EQ(disc.thickness, 0.0f);
}

TEST_F(BlipTest, TheFadeTimerDiesWithTheObject) {
    blip.Play();
    engine::DestroyImmediate(go);
    world.StepSeconds(0.5);  // no callback runs on the destroyed blip
    SUCCEED();
}

}  // namespace
