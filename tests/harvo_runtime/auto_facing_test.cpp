#include "harvo_runtime/auto_facing.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "platform/scene/game_object.h"
#include "tests/support/test_world.h"

namespace {

class AutoFacingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::GameObject& go = world.Create("Walker");
        tracker = &go.AddComponent<LastPos>();
        tracker->treashold = 10.0f;  // keep pos fixed, so direction is the whole way travelled
        facing = &go.AddComponent<AutoFacing>();
        facing->lastPos = tracker;
        world.Step();
    }
    void Move(glm::vec3 step) {
        tracker->transform().SetPosition(tracker->transform().position() + step);
        world.Step();
    }
    glm::vec3 forward() const { return facing->transform().forward(); }

    engine::TestWorld world;
    LastPos* tracker = nullptr;
    AutoFacing* facing = nullptr;
};

TEST_F(AutoFacingTest, ACreepingObjectDoesNotTurn) {
    for (int frame = 0; frame < 30; ++frame)
        Move({0.003f, 0.0f, 0.0f});  // 0.09 in all: short of 0.1
    EXPECT_NEAR(glm::distance(forward(), glm::vec3(0.0f, 0.0f, 1.0f)), 0.0f, 1e-6f);
}

TEST_F(AutoFacingTest, AMovingObjectTurnsGraduallyToWhereItGoes) {
    Move({0.5f, 0.0f, 0.0f});
    const glm::vec3 first = forward();
    EXPECT_GT(first.x, 0.0f);  // turning toward +x
    EXPECT_GT(first.z, 0.5f);  // but only a sixth of the way in one frame
    for (int frame = 0; frame < 60; ++frame)
        Move(glm::vec3(0.0f));  // direction stays (0.5, 0, 0): pos does not catch up
    EXPECT_NEAR(glm::distance(forward(), glm::vec3(1.0f, 0.0f, 0.0f)), 0.0f, 1e-3f);
}

}  // namespace
