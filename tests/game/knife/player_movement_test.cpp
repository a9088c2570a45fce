#include "game/knife/player_movement.h"

#include <gtest/gtest.h>

#include "core/tween_ext.h"
#include "platform/scene/transform.h"
#include "tests/game/knife/run_rig.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class PlayerMovementTest : public run_test::RunFixture, public ::testing::WithParamInterface<glm::vec3> {
  protected:
    /// World distance covered in `frames` frames.
    glm::vec3 Travel(const run_test::PlayerRig& rig, int frames) {
        const glm::vec3 from = rig.player->transform().position();
        world.Step(frames);
        return rig.player->transform().position() - from;
    }
};

TEST_F(PlayerMovementTest, WaitsForTheFirstTouch) {
    run_test::PlayerRig rig = run_test::BuildPlayer(world, {1, 0, 4});
    EXPECT_EQ(Travel(rig, 30), glm::vec3(0.0f));
    run_test::Press(world);
    world.Step();  // the controller starts and enables the movement
    const glm::vec3 travelled = Travel(rig, 60);
    EXPECT_NEAR(travelled.z, 7.0f, 1e-3f);
}

TEST_P(PlayerMovementTest, RunsAlongWorldForwardHoweverThePlayerIsTurned) {
    run_test::PlayerRig rig = run_test::BuildPlayer(world, {0, 0, 0}, engine::EulerToQuat(GetParam()));
    run_test::Press(world);
    world.Step(2);
    const glm::vec3 travelled = Travel(rig, 30);
    EXPECT_NEAR(travelled.x, 0.0f, 1e-4f);
    EXPECT_NEAR(travelled.y, 0.0f, 1e-4f);
    EXPECT_NEAR(travelled.z, 7.0f * 30 * kFrame, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Turns, PlayerMovementTest,
                         ::testing::Values(glm::vec3(0, 0, 0), glm::vec3(0, 90, 0), glm::vec3(0, 180, 0),
                                           glm::vec3(30, 45, 10)));

TEST_F(PlayerMovementTest, FeverEventsSwitchTheSpeed) {
    run_test::PlayerRig rig = run_test::BuildPlayer(world);
    rig.movement->normalSpeed = 6.0f;
    rig.movement->feverSpeed = 15.0f;
    run_test::Press(world);
    world.Step(2);
    EXPECT_FLOAT_EQ(rig.movement->speed, 6.0f);
    TweenExt::dispatch(nullptr, EnterFever);
    EXPECT_NEAR(Travel(rig, 30).z, 15.0f * 30 * kFrame, 1e-4f);
    TweenExt::dispatch(nullptr, ExitFever);
    EXPECT_NEAR(Travel(rig, 30).z, 6.0f * 30 * kFrame, 1e-4f);
}

}  // namespace
