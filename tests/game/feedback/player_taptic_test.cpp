/*
 * Asks for haptic pulses through a static call and counts those that get past the current
 * instance's cooldown. The pulse count is global, so the fixture resets it before each test.
 */
#include "game/feedback/player_taptic.h"

#include <gtest/gtest.h>

#include "core/cool_down.h"
#include "platform/haptics/haptics.h"
#include "tests/support/test_world.h"

namespace {

class PlayerTapticTest : public ::testing::Test {
  protected:
    PlayerTapticTest() { engine::Haptics::ResetCount(); }

    // The newest one made becomes the instance that the static calls use.
    PlayerTaptic& Make(float coolDown = 1.0f) {
        engine::GameObject& go = world.Create("Taptic");
        auto& cd = go.AddComponent<CoolDown>();
        cd.duration = coolDown;
        auto& taptic = go.AddComponent<PlayerTaptic>();
        taptic.coolDown = &cd;
        return taptic;
    }
    static int Pulses() { return engine::Haptics::PulseCount(engine::HapticStrength::Medium); }

    engine::TestWorld world;
};

TEST_F(PlayerTapticTest, OnePulsePerCooldownAndARefusedOneDoesNotExtendIt) {
    Make(1.0f);
    for (int i = 0; i < 10; ++i)
        PlayerTaptic::Light();
    EXPECT_EQ(Pulses(), 1);
    world.StepSeconds(0.5);
    // If this refused call restarted the cooldown, it would run until 1.5 s and the call at 1.05 s
    // would be refused too.
    PlayerTaptic::Light();  // inside the cooldown
    EXPECT_EQ(Pulses(), 1);
    world.StepSeconds(0.55);  // 1.05 s after the pulse
    PlayerTaptic::Light();
    EXPECT_EQ(Pulses(), 2);
    EXPECT_EQ(engine::Haptics::PulseCount(), 2);  // medium ones only
}

TEST_F(PlayerTapticTest, WithoutOneNothingHappens) {
    world.Step();
    PlayerTaptic::Light();
    EXPECT_EQ(engine::Haptics::PulseCount(), 0);
}

TEST_F(PlayerTapticTest, ANewerOneReplacesTheOlder) {
    const engine::Ref<PlayerTaptic> older(&Make());
    PlayerTaptic& newer = Make(0.2f);
    EXPECT_EQ(PlayerTaptic::instance.Get(), &newer);
    world.Step();
    EXPECT_FALSE(older);
    PlayerTaptic::Light();
    // Longer than the newer cooldown of 0.2 s but shorter than the older 1 s, so a second pulse
    // shows which one is in force.
    world.StepSeconds(0.3);
    PlayerTaptic::Light();
    EXPECT_EQ(Pulses(), 2);  // the newer one's cooldown
}

}  // namespace
