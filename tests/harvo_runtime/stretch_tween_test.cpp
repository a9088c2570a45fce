/*
 * Checks which scale a stretch aims for under each axis lock, and from which scale it starts. A
 * stretch is made with a lock, bound to an object whose scale it remembers, and then asked to
 * lean; most tests read the target from the returned tween without waiting for it to run. The
 * remaining tests step the world to see the object return to its bound scale, or stay as it was
 * when a request is refused.
 */
#include "harvo_runtime/stretch_tween.h"

#include <cmath>

#include <gtest/gtest.h>

#include "platform/base/errors.h"
#include "platform/scene/game_object.h"
#include "tests/support/test_world.h"

namespace {

using glm::vec3;

void ExpectScale(vec3 actual, vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

class StretchTweenTest : public ::testing::Test {
  protected:
    engine::TestWorld world;
    engine::GameObject& go = world.Create("Card");
};

TEST_F(StretchTweenTest, TheLockMakersAreUnboundWithAUnitScale) {
    const StretchTween made[] = {StretchTween::LockX(), StretchTween::LockY(), StretchTween::LockZ()};
    const Axis locks[] = {Axis::X, Axis::Y, Axis::Z};
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(made[i].go.IsSet());
        EXPECT_EQ(made[i].orgScale, vec3(1.0f));
        EXPECT_EQ(made[i].lockAxis, locks[i]);
    }
    // A plain value-initialised stretch differs from the makers' results: it has no lock and a
    // zero scale, not a unit one.
    const StretchTween zeroed{};
    EXPECT_EQ(zeroed.lockAxis, Axis::NONE);
    EXPECT_EQ(zeroed.orgScale, vec3(0.0f));
}

// A request for the locked axis itself stays single, while a request for another axis draws in the
// remaining free one, with the requested axis first: under an X lock, Y becomes YZ and Z becomes
// ZY. A combined lock such as XY acts like no lock at all.
TEST_F(StretchTweenTest, TheSingleAxisRequestsFollowTheLockTable) {
    struct Row {
        Axis lock;
        Axis forX, forY, forZ;
    };
    const Row rows[] = {
        {Axis::X, Axis::X, Axis::YZ, Axis::ZY}, {Axis::Y, Axis::XZ, Axis::Y, Axis::ZX},
        {Axis::Z, Axis::XY, Axis::YX, Axis::Z}, {Axis::NONE, Axis::X, Axis::Y, Axis::Z},
        {Axis::XY, Axis::X, Axis::Y, Axis::Z},
    };
    for (const Row& row : rows) {
        StretchTween stretch;
        stretch.Lock(row.lock);
        SCOPED_TRACE(static_cast<int>(row.lock));
        EXPECT_EQ(stretch.AxisFor(Axis::X), row.forX);
        EXPECT_EQ(stretch.AxisFor(Axis::Y), row.forY);
        EXPECT_EQ(stretch.AxisFor(Axis::Z), row.forZ);
    }
}

// With Z locked, Y alone makes up for X: 1 / 0.4 = 2.5, and Z stays 1. Without a lock, Y and Z
// share that factor, each taking the square root of 2.5, so the product of the three scales stays
// 1.
TEST_F(StretchTweenTest, LockedZStretchesInThePlaneAndNoLockByVolume) {
    StretchTween locked = StretchTween::LockZ();
    locked.BindTo(go);
    ExpectScale(locked.LeanToX(0.4f).to(), {0.4f, 2.5f, 1});
    StretchTween free{};
    free.BindTo(go);
    const float root = std::sqrt(2.5f);
    ExpectScale(free.LeanToX(0.4f).to(), {0.4f, root, root});
}

TEST_F(StretchTweenTest, ToUsesTheCurrentScaleAndByTheBoundScale) {
    go.transform().SetLocalScale({2, 1, 4});
    StretchTween stretch = StretchTween::LockY();
    stretch.BindTo(go);
    EXPECT_EQ(stretch.orgScale, vec3(2, 1, 4));
    // The shown scale now differs from orgScale, which lets the results below tell the two
    // starting points apart.
    go.transform().SetLocalScale({1, 1, 1});
    // Two To calls in one frame both start from (1, 1, 1).
    ExpectScale(stretch.LeanToX(0.5f).to(), {0.5f, 1, 2});
    ExpectScale(stretch.LeanToX(0.5f).to(), {0.5f, 1, 2});
    // By calls start from orgScale, whatever the object shows.
    world.StepSeconds(0.2);
    // Starting from (2, 1, 4) with Y locked, X becomes 2 * 0.5 = 1 and Z becomes 4 / 0.5 = 8.
    ExpectScale(stretch.LeanByX(0.5f).to(), {1, 1, 8});
    ExpectScale(stretch.LeanByX(0.5f).to(), {1, 1, 8});
    // The first axis named takes the factor and the second its inverse: Z is 4 * 2 = 8 and Y is 1
    // / 2 = 0.5, while X keeps its bound 2.
    ExpectScale(stretch.LeanByZY(2.0f).to(), {2, 0.5f, 8});
}

TEST_F(StretchTweenTest, ResetAndRecoverReturnToTheBoundScale) {
    go.transform().SetLocalScale({2, 1, 4});
    StretchTween stretch = StretchTween::LockZ();
    stretch.BindTo(go);
    go.transform().SetLocalScale({3, 3, 3});
    // Reset acts at once, so the scale is read without a step; Recover below is a tween and needs
    // time to arrive.
    stretch.Reset();
    EXPECT_EQ(stretch.localScale(), vec3(2, 1, 4));
    go.transform().SetLocalScale({3, 3, 3});
    const engine::TweenDescr recover = stretch.Recover();
    EXPECT_FLOAT_EQ(recover.duration(), 0.1f);
    world.StepSeconds(0.2);
    ExpectScale(go.transform().localScale(), {2, 1, 4});
}

TEST_F(StretchTweenTest, AnUnboundValueStartsNothing) {
    StretchTween stretch = StretchTween::LockZ();
    EXPECT_FALSE(stretch.LeanToX(0.4f));
    EXPECT_FALSE(stretch.LeanByY(2.0f));
    EXPECT_FALSE(stretch.LeanToXY(2.0f));
    stretch.BindTo(go);
    stretch.Destroy();
    EXPECT_FALSE(stretch.LeanTo(0.4f, Axis::X));
    EXPECT_FALSE(go.transform().localScale() != vec3(1.0f));
    // Leaning without an object just returns an empty tween, but Reset throws, so callers must not
    // call it after Destroy.
    EXPECT_THROW(stretch.Reset(), engine::NullReferenceError);
}

// A target of 0 would need a division by zero for the other axis, and a factor of -1 would turn
// the scale negative. Both requests must leave the object as it is.
TEST_F(StretchTweenTest, AGuardedTargetKeepsTheScale) {
    StretchTween stretch = StretchTween::LockZ();
    stretch.BindTo(go);
    stretch.LeanToX(0.0f);
    stretch.LeanByY(-1.0f);
    world.StepSeconds(0.2);
    EXPECT_EQ(go.transform().localScale(), vec3(1.0f));
}

}  // namespace
