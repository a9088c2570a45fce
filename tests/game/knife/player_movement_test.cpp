/*
 * Measures how far the player travels in a given number of frames, before the first touch, at
 * normal speed and during a fever. Each test builds a player, starts the run with a press and
 * steps past the start-up frames before it measures. Expected distances are speed times frames
 * times the frame length.
 */
#include "game/knife/player_movement.h"

#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "core/tween_ext.h"
#include "platform/scene/transform.h"
#include "tests/game/knife/run_rig.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

/// How the player is turned: Euler degrees, whole and 0 or more.
struct Turn {
    friend void PrintTo(const Turn& t, std::ostream* os) { *os << Name(t); }
    // The name also serves as the test's name, which may hold only letters, digits and
    // underscores. {30, 45, 10} gives X30Y45Z10. Fractions are cut off, so turns that differ only
    // in them would get the same name.
    static std::string Name(const Turn& t) {
        return "X" + std::to_string(int(t.euler.x)) + "Y" + std::to_string(int(t.euler.y)) + "Z" +
               std::to_string(int(t.euler.z));
    }
    glm::vec3 euler;
};

// Plain TEST_F tests share this fixture and must not call GetParam, which has a value only in
// TEST_P tests.
class PlayerMovementTest : public run_test::RunFixture, public ::testing::WithParamInterface<Turn> {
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
    run_test::PlayerRig rig = run_test::BuildPlayer(world, {0, 0, 0}, engine::EulerToQuat(GetParam().euler));
    run_test::Press(world);
    world.Step(2);
    const glm::vec3 travelled = Travel(rig, 30);
    EXPECT_NEAR(travelled.x, 0.0f, 1e-4f);
    EXPECT_NEAR(travelled.y, 0.0f, 1e-4f);
    // 7 units per second for 30 frames of 1/60 s is 3.5 units.
    EXPECT_NEAR(travelled.z, 7.0f * 30 * kFrame, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Turns, PlayerMovementTest,
                         ::testing::Values(Turn{{0, 0, 0}}, Turn{{0, 90, 0}}, Turn{{0, 180, 0}},
                                           Turn{{30, 45, 10}}),
                         [](const auto& info) { return Turn::Name(info.param); });

TEST_F(PlayerMovementTest, FeverEventsSwitchTheSpeed) {
    run_test::PlayerRig rig = run_test::BuildPlayer(world);
    // Both speeds are set before the press, so the run begins with them: 30 frames then cover 7.5
    // units in the fever and 3 after it.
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
