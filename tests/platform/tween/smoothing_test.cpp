/*
 * Drives SmoothDamp and SpringStep frame by frame and checks where they end up, whether they pass
 * the target and how little the step size matters. Both functions return the new position and keep
 * their velocity in a variable of the caller, which must be handed back unchanged on the next
 * step.
 */
#include "platform/tween/smoothing.h"

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

namespace engine {
namespace {

// Follows from 0 toward 10 and leaves the final speed in velocity. The step count is rounded, not
// truncated, because 0.5 / (1/30) may come out just below 15 in floating point.
float FollowFor(float seconds, float dt, float& velocity, float maxSpeed = kNoSpeedLimit) {
    float x = 0.0f;
    velocity = 0.0f;
    const int steps = static_cast<int>(std::lround(seconds / dt));
    for (int i = 0; i < steps; ++i)
        x = SmoothDamp(x, 10.0f, velocity, 0.3f, maxSpeed, dt);
    return x;
}

TEST(SmoothDampTest, ApproachesWithoutOvershootAndTheFrameRateBarelyMatters) {
    float v30 = 0.0f, v120 = 0.0f;
    const float at30 = FollowFor(0.5f, 1.0f / 30.0f, v30);
    const float at120 = FollowFor(0.5f, 1.0f / 120.0f, v120);
    EXPECT_GT(at30, 5.0f);
    EXPECT_LT(at30, 10.0f);
    EXPECT_NEAR(at30, at120, 1e-3f);
    EXPECT_NEAR(v30, v120, 1e-2f);
    float v = 0.0f;
    float x = 0.0f;
    for (int i = 0; i < 600; ++i) {
        x = SmoothDamp(x, 10.0f, v, 0.3f, kNoSpeedLimit, 1.0f / 60.0f);
        ASSERT_LE(x, 10.0f);
    }
    EXPECT_NEAR(x, 10.0f, 1e-4f);
}

TEST(SmoothDampTest, AMovingStartDoesNotCarryItPastAStillTarget) {
    // At this speed a step of 0.1 s could cover 20 units while the target is 1 away, so the result
    // has to land exactly on it with the velocity cleared.
    float v = 200.0f;  // rushing toward the target
    const float x = SmoothDamp(9.0f, 10.0f, v, 0.3f, kNoSpeedLimit, 0.1f);
    EXPECT_EQ(x, 10.0f);
    EXPECT_EQ(v, 0.0f);
}

TEST(SmoothDampTest, MaxSpeedCapsTheApproach) {
    float v = 0.0f;
    const float capped = FollowFor(0.5f, 1.0f / 60.0f, v, 2.0f);
    EXPECT_LT(capped, 0.5f * 2.0f + 1e-3f);
    EXPECT_LE(v, 2.0f + 1e-3f);
}

TEST(SmoothDampTest, TheVectorFormFollowsAlongTheStraightLine) {
    glm::vec3 v(0.0f);
    glm::vec3 x(0.0f);
    const glm::vec3 target(3.0f, 4.0f, 0.0f);
    for (int i = 0; i < 30; ++i)
        x = SmoothDamp(x, target, v, 0.3f, kNoSpeedLimit, 1.0f / 60.0f);
    float scalarV = 0.0f;
    // The target (3, 4, 0) is 5 away, so the scalar run over a distance of 10 is scaled by a half
    // for comparison.
    const float along = FollowFor(0.5f, 1.0f / 60.0f, scalarV) / 10.0f * 5.0f;
    EXPECT_NEAR(glm::length(x), along, 1e-3f);
    EXPECT_NEAR(x.x / x.y, 0.75f, 1e-4f);
    EXPECT_EQ(SmoothDamp(x, target, v, 0.3f, kNoSpeedLimit, 0.0f), x);
}

TEST(SpringStepTest, AnUnderdampedSpringWobblesPastTheTargetAndSettles) {
    float x = 0.0f, v = 0.0f, highest = 0.0f;
    for (int i = 0; i < 600; ++i) {
        // With stiffness 100 and unit mass, critical damping is 2 × sqrt(100) = 20. A damping of 4
        // is a fifth of that, so the spring swings well past 1.
        x = SpringStep(x, 1.0f, v, 100.0f, 4.0f, 1.0f / 60.0f);
        highest = std::max(highest, x);
    }
    EXPECT_GT(highest, 1.2f);
    EXPECT_NEAR(x, 1.0f, 1e-3f);
}

TEST(SpringStepTest, ACriticallyDampedSpringDoesNotOvershoot) {
    glm::vec3 x(0.0f), v(0.0f);
    float highest = 0.0f;
    for (int i = 0; i < 600; ++i) {
        x = SpringStep(x, glm::vec3(1.0f, 0.0f, 0.0f), v, 100.0f, 20.0f, 1.0f / 120.0f);
        highest = std::max(highest, x.x);
    }
    EXPECT_LE(highest, 1.0f + 1e-3f);
    EXPECT_NEAR(x.x, 1.0f, 1e-3f);
}

}  // namespace
}  // namespace engine
