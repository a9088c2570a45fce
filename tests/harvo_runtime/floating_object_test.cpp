/*
 * Follows the height of a bobbing object as its swing is started, cancelled and started again. The
 * tests step the world by set times and compare the local y with where the swing should be. A
 * half-swing lasts one second and rises by one unit unless the test sets another offset.
 */
#include "harvo_runtime/floating_object.h"

#include <gtest/gtest.h>

#include "platform/scene/game_object.h"
#include "tests/support/test_world.h"

namespace {

// 1/64 s frames land exactly on the half-swings' ends.
class FloatingObjectTest : public ::testing::Test {
  protected:
    FloatingObject& Make(bool autoStart) {
        auto& bob = world.Create("Bob").AddComponent<FloatingObject>();
        bob.autoStart = autoStart;
        return bob;
    }
    float y(const FloatingObject& bob) const { return bob.transform().localPosition().y; }

    engine::TestWorld world{1.0f / 64.0f};
};

TEST_F(FloatingObjectTest, WithoutAutoStartItStaysStillUntilMove) {
    FloatingObject& bob = Make(false);
    world.StepSeconds(1.0);
    EXPECT_FLOAT_EQ(y(bob), 0.0f);
    EXPECT_TRUE(bob.mainTween.isNotTweening());
    bob.Move();
    world.StepSeconds(0.5);
    EXPECT_NEAR(y(bob), 0.5f, 1e-3f);  // half-way in time is half-way in an in-out ease
}

TEST_F(FloatingObjectTest, ItBobsToTheOffsetAndBackForEver) {
    FloatingObject& bob = Make(true);
    world.Step();  // Start
    const float ends[] = {1.0f, 0.0f, 1.0f, 0.0f};
    for (float end : ends) {
        world.StepSeconds(1.0);
        EXPECT_NEAR(y(bob), end, 0.02f);
    }
    EXPECT_TRUE(bob.mainTween.isTweening());
}

TEST_F(FloatingObjectTest, CancelFinishesThisHalfSwingAndOneMoreThenStops) {
    struct Case {
        double cancelAt;  // seconds of bobbing
        float restsAt;    // where it ends up
    };
    // Cancelled at 0.5 s it is rising: it reaches 1 at 1 s and is back at 0 by 2 s. Cancelled at
    // 1.5 s it is falling: it reaches 0 at 2 s and ends at 1 by 3 s. The half under way decides
    // the rest point.
    const Case cases[] = {{0.5, 0.0f}, {1.5, 1.0f}};
    for (const Case& c : cases) {
        world.Restart(1.0f / 64.0f);
        FloatingObject& bob = Make(false);
        world.Step();
        bob.Move();
        world.StepSeconds(c.cancelAt);
        bob.Cancel();
        world.StepSeconds(2.0);
        EXPECT_NEAR(y(bob), c.restsAt, 1e-4f) << "cancelled at " << c.cancelAt;
        EXPECT_TRUE(bob.mainTween.isNotTweening());
        world.StepSeconds(1.0);
        EXPECT_NEAR(y(bob), c.restsAt, 1e-4f) << "cancelled at " << c.cancelAt;
    }
}

TEST_F(FloatingObjectTest, MoveAgainMidSwingShiftsTheRestPoint) {
    FloatingObject& bob = Make(false);
    bob.offset = {0.0f, 2.0f, 0.0f};
    world.Step();
    bob.Move();
    world.StepSeconds(0.5);
    // Half-way to an offset of 2 this is about 1. The second Move takes it as its starting point,
    // so the swing goes from 1 to 3 and back to 1, not to 0.
    const float rest = y(bob);
    bob.Move();
    world.StepSeconds(1.0);
    EXPECT_NEAR(y(bob), rest + 2.0f, 1e-3f);
    world.StepSeconds(1.0);
    EXPECT_NEAR(y(bob), rest, 1e-3f);
}

TEST_F(FloatingObjectTest, CancelWithNothingRunningDoesNothing) {
    FloatingObject& bob = Make(false);
    world.Step();
    bob.Cancel();
    world.StepSeconds(1.0);
    EXPECT_FLOAT_EQ(y(bob), 0.0f);
}

}  // namespace
