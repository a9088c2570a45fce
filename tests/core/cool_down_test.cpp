/*
 * Checks that CoolDown raises inCD on ResetCD() and drops it by itself once its duration has
 * passed in stepped world time, or at once on Cancel().
 */
#include "core/cool_down.h"

#include <gtest/gtest.h>

#include "platform/scene/game_object.h"
#include "tests/support/test_world.h"

namespace {

class CoolDownTest : public ::testing::Test {
  protected:
    CoolDown& Make() { return world.Create("cooldown").AddComponent<CoolDown>(); }
    engine::TestWorld world;
};

TEST_F(CoolDownTest, IsIdleUntilResetAndEndsAfterItsDuration) {
    CoolDown& cd = Make();
    EXPECT_FALSE(cd.inCD);
    cd.ResetCD();
    EXPECT_TRUE(cd.inCD);
    world.StepSeconds(0.95);
    EXPECT_TRUE(cd.inCD);
    // 0.95 s and then 1.05 s bracket the default duration of one second, leaving room for frame
    // rounding.
    world.StepSeconds(0.1);
    EXPECT_FALSE(cd.inCD);
}

TEST_F(CoolDownTest, ASecondResetRestartsTheFullDuration) {
    CoolDown& cd = Make();
    cd.ResetCD();
    world.StepSeconds(0.6);
    cd.ResetCD();
    world.StepSeconds(0.95);  // 1.59 s after the first reset
    EXPECT_TRUE(cd.inCD);
    world.StepSeconds(0.1);
    EXPECT_FALSE(cd.inCD);
}

TEST_F(CoolDownTest, StoppedTimeHoldsOnlyAScaledCooldown) {
    for (const bool unscaled : {true, false}) {
        world.Restart();
        CoolDown& cd = Make();
        cd.unscaleTime = unscaled;
        world.SetTimeScale(0.0f);
        cd.ResetCD();
        world.StepSeconds(1.5);
        // At time scale 0 the unscaled cooldown has ended after 1.5 s, while the scaled one hasn't
        // moved.
        EXPECT_EQ(cd.inCD, !unscaled) << (unscaled ? "unscaled" : "scaled");
    }
}

TEST_F(CoolDownTest, CancelWhenIdleChangesNothing) {
    CoolDown& cd = Make();
    cd.Cancel();
    EXPECT_FALSE(cd.inCD);
    cd.ResetCD();
    cd.Cancel();
    EXPECT_FALSE(cd.inCD);
    // Stepping past the duration shows that no cancelled timer is left to change the flag later.
    world.StepSeconds(2.0);
    EXPECT_FALSE(cd.inCD);
}

}  // namespace
