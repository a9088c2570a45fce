/*
 * Places a follower at the origin with two end transforms and checks the target it computes and
 * the spring motion that carries it there. The target has to be computed in a stepped frame, so
 * the ends and the lerp values are set first and a step follows. The spring tests leave both lerp
 * values at their defaults, which put the target at (5, 1.6, 0) for the ends they use.
 */
#include "harvo_runtime/lerp_point.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "platform/scene/game_object.h"
#include "tests/support/test_world.h"

namespace {

class LerpPointTest : public ::testing::Test {
  protected:
    LerpPoint& Make(glm::vec3 a, glm::vec3 b) {
        engine::Transform& start = world.Create("Start").transform();
        engine::Transform& end = world.Create("End").transform();
        start.SetPosition(a);
        end.SetPosition(b);
        auto& point = world.Create("Follower").AddComponent<LerpPoint>();
        point.startPos = &start;
        point.endPos = &end;
        return point;
    }
    engine::TestWorld world;
};

TEST_F(LerpPointTest, TheTargetHeightLiesBetweenTheHigherAndLowerEndWhicheverIsWhich) {
    struct Case {
        glm::vec3 a, b;
        float lerpValue, lerpValue2;
        glm::vec3 target;
    };
    // Height runs from the higher end down to the lower one by lerpValue2: with ends at 4 and 0, a
    // value of 0.6 gives 4 - 0.6 * 4 = 1.6. In the clamped row, 2 becomes 1 and selects the second
    // end's z of 10, while -1 becomes 0 and selects the full height of 4.
    const Case cases[] = {
        {{0, 4, 0}, {10, 0, 0}, 0.5f, 0.6f, {5, 1.6f, 0}},
        {{10, 0, 0}, {0, 4, 0}, 0.5f, 0.6f, {5, 1.6f, 0}},    // swapped ends: same height
        {{0, 4, 0}, {10, 0, 0}, 0.1f, 0.6f, {1, 1.6f, 0}},    // height ignores lerpValue
        {{0, 4, 0}, {0, 0, 10}, 2.0f, -1.0f, {0, 4.0f, 10}},  // both clamped
        {{0, -2, 0}, {0, 2, 0}, 0.5f, 1.0f, {0, -2.0f, 0}},
    };
    for (const Case& c : cases) {
        world.Restart();
        LerpPoint& point = Make(c.a, c.b);
        point.lerpValue = c.lerpValue;
        point.lerpValue2 = c.lerpValue2;
        world.Step();
        EXPECT_NEAR(glm::distance(point.target(), c.target), 0.0f, 1e-5f)
            << "lerpValue " << c.lerpValue << ", lerpValue2 " << c.lerpValue2;
    }
}

TEST_F(LerpPointTest, TheObjectSpringsTowardTheTargetAndSettlesWithoutOvershooting) {
    LerpPoint& point = Make({0, 4, 0}, {10, 0, 0});
    world.Step();
    const float firstStep = glm::distance(point.transform().position(), glm::vec3(0.0f));
    EXPECT_GT(firstStep, 0.0f);
    EXPECT_LT(firstStep, 0.01f);  // a soft spring: barely moving after one frame
    float lastX = 0.0f;
    for (int second = 0; second < 20; ++second) {
        world.StepSeconds(1.0);
        const float x = point.transform().position().x;
        EXPECT_GE(x, lastX);
        // The target's x is 5, halfway between 0 and 10. The checks once a second demand that x
        // never falls back and never passes 5 beyond rounding.
        EXPECT_LE(x, 5.0f + 1e-4f);
        lastX = x;
    }
    EXPECT_NEAR(glm::distance(point.transform().position(), glm::vec3(5, 1.6f, 0)), 0.0f, 0.05f);
}

TEST_F(LerpPointTest, NotUpdatingLeavesTheObjectAndKeepsTheSpringVelocity) {
    LerpPoint& point = Make({0, 4, 0}, {10, 0, 0});
    world.StepSeconds(1.0);
    point.updating = false;
    const glm::vec3 at = point.transform().position();
    const glm::vec3 velocity = point.velocity();
    ASSERT_GT(glm::length(velocity), 0.0f);
    world.StepSeconds(1.0);
    EXPECT_EQ(point.transform().position(), at);
    EXPECT_EQ(point.velocity(), velocity);
    point.updating = true;
    world.Step();
    // The bound is half the distance the kept velocity covers in a 60th of a second, so the first
    // step after resuming has to carry that velocity on.
    EXPECT_GT(glm::distance(point.transform().position(), at), glm::length(velocity) / 60.0f * 0.5f);
}

}  // namespace
