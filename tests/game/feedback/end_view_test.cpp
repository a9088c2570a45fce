/*
 * Checks that the level-complete event sends the camera agent to a spot relative to the finish,
 * and that a failed level does not. The event goes out through TweenExt, EndView answers it, and
 * the move is seen on the agent that the CameraManager steers.
 */
#include "game/feedback/end_view.h"

#include <gtest/gtest.h>

#include "core/tween_ext.h"
#include "game/feedback/camera_manager.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "tests/support/test_world.h"

namespace {

class EndViewTest : public ::testing::Test {
  protected:
    EndViewTest() {
        // With the finish at z 80 and an offset of (0, 1, 10), the glide must end at (0, 1, 90),
        // starting from z 77.
        finish.transform().SetPosition({0.0f, 0.0f, 80.0f});
        agent.transform().SetPosition({0.0f, 1.0f, 77.0f});
        rig.cameraAgent = &agent.transform();
        view.offset = {0.0f, 1.0f, 10.0f};
        view.time = 1.0f;
        world.Step();
    }
    engine::TestWorld world;
    engine::GameObject& finish = world.Create("Finish");
    EndView& view = finish.AddComponent<EndView>();
    engine::GameObject& agent = world.Create("Camera Agent");
    CameraManager& rig = world.Create("Camera Rig").AddComponent<CameraManager>();
};

TEST_F(EndViewTest, ACompletedLevelGlidesTheCameraTargetPastTheFinish) {
    TweenExt::dispatch(nullptr, LevelComplete);
    world.StepSeconds(0.5);
    const float halfWay = agent.transform().position().z;
    EXPECT_GT(halfWay, 77.0f);
    EXPECT_LT(halfWay, 90.0f);
    world.StepSeconds(0.6);
    EXPECT_EQ(agent.transform().position(), glm::vec3(0.0f, 1.0f, 90.0f));
}

TEST_F(EndViewTest, AFailedRunLeavesTheViewAndNoRigMeansNothingMoves) {
    TweenExt::dispatch(nullptr, LevelFail);
    world.StepSeconds(1.2);
    EXPECT_EQ(agent.transform().position(), glm::vec3(0.0f, 1.0f, 77.0f));
    // Only the CameraManager component is destroyed; the agent is a separate object, so its
    // position can still be read below.
    engine::DestroyImmediate(rig);
    TweenExt::dispatch(nullptr, LevelComplete);  // no rig: nothing to move, nothing read
    world.StepSeconds(1.2);
    EXPECT_EQ(agent.transform().position(), glm::vec3(0.0f, 1.0f, 77.0f));
}

}  // namespace
