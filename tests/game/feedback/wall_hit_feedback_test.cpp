/*
 * Sends a LevelFail event and watches two effects in turn: the time scale held at zero, then the
 * camera moving. The fixture builds a camera with its brain, one impulse source, the shake rig and
 * the feedback component, and steps once so that they are running. The tests compare the camera
 * position with the rest position taken before the event.
 */
#include "game/feedback/wall_hit_feedback.h"

#include <gtest/gtest.h>

#include "core/time_scale.h"
#include "core/tween_ext.h"
#include "game/feedback/screen_shake.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/time/time.h"
#include "platform/vcam/camera_brain.h"
#include "platform/vcam/impulse_source.h"
#include "platform/vcam/virtual_camera.h"
#include "tests/support/test_world.h"

namespace {

class WallHitFeedbackTest : public ::testing::Test {
  protected:
    WallHitFeedbackTest() {
        heavy.defaultVelocity = {0.3f, 0.2f, 0.0f};
        heavy.duration = 0.4f;
        heavy.frequency = 16.0f;
        // One source serves for light, medium and heavy, so the result does not depend on which
        // strength a wall hit asks for.
        shake.sourceLight = shake.sourceMedium = shake.sourceHeavy = &heavy;
        world.Step();
    }
    glm::vec3 Camera() const { return brain.transform().position(); }

    // Has to stay the first member: the references below are initialised in declaration order, and
    // each creates its object in this world.
    engine::TestWorld world{0.01f};
    engine::CameraBrain& brain = world.Create("Main Camera").AddComponent<engine::CameraBrain>();
    engine::VirtualCamera& view = world.Create("Normal Cam").AddComponent<engine::VirtualCamera>();
    engine::ImpulseSource& heavy = world.Create("Heavy").AddComponent<engine::ImpulseSource>();
    ScreenShake& shake = world.Create("Rig").AddComponent<ScreenShake>();
    WallHitFeedback& feedback = world.Create("Managers").AddComponent<WallHitFeedback>();
};

TEST_F(WallHitFeedbackTest, AWallHitStopsTheWorldForItsStepsThenTheViewShakes) {
    feedback.hitStopSteps = 6;  // 6 x 0.02 s of real time
    const glm::vec3 rest = Camera();
    TweenExt::dispatch(nullptr, LevelFail);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    // The stop lasts 6 x 0.02 = 0.12 s. After 0.1 s it still holds, and after 0.15 s it is over.
    world.StepSeconds(0.1);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(Camera(), rest);  // the shake waits for time to run again
    world.StepSeconds(0.05);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // Keeps the largest distance over 30 frames, because a shake swings through the rest position
    // and a single frame could catch it there.
    float moved = 0.0f;
    for (int frame = 0; frame < 30; ++frame) {
        world.Step();
        moved = std::max(moved, glm::length(Camera() - rest));
    }
    EXPECT_GT(moved, 0.1f);
    world.StepSeconds(0.5);
    EXPECT_LT(glm::length(Camera() - rest), 1e-4f);  // and settles back
}

TEST_F(WallHitFeedbackTest, NoStopAndNoShakeWhenSwitchedOffOrForOtherEvents) {
    feedback.hitStopSteps = 0;
    feedback.shake = false;
    const glm::vec3 rest = Camera();
    TweenExt::dispatch(nullptr, LevelFail);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    feedback.hitStopSteps = 6;
    feedback.shake = true;
    for (const LeanEvent other : {LevelComplete, ExitFever, Sliced})
        TweenExt::dispatch(nullptr, other);
    world.StepSeconds(0.3);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(Camera(), rest);
}

}  // namespace
