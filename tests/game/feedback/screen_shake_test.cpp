/*
 * Sends camera impulses through static shake calls and reads which axis of the camera brain's
 * offset moves. Each strength gets a source that pushes along a different axis, so the axis tells
 * which source fired. A shake needs a few frames to show and time to die away before the next one
 * can be read.
 */
#include "game/feedback/screen_shake.h"

#include <vector>

#include <gtest/gtest.h>

#include "platform/scene/game_object.h"
#include "platform/vcam/camera_brain.h"
#include "platform/vcam/impulse_source.h"
#include "platform/vcam/virtual_camera.h"
#include "tests/support/test_world.h"

namespace {

class ScreenShakeTest : public ::testing::Test {
  protected:
    engine::TestWorld world;
    engine::VirtualCamera& cam = world.Create("Cam").AddComponent<engine::VirtualCamera>();
    engine::CameraBrain& brain = world.Create("Main Camera").AddComponent<engine::CameraBrain>();

    engine::ImpulseSource& Source(glm::vec3 velocity) {
        auto& source = world.Create("Impulse").AddComponent<engine::ImpulseSource>();
        source.defaultVelocity = velocity;
        return source;
    }
    // Wires light to x, medium to y and heavy to z, then steps once so the component starts.
    ScreenShake& Make() {
        auto& shake = world.Create("Screen Shake").AddComponent<ScreenShake>();
        shake.sourceLight = &Source({1, 0, 0});
        shake.sourceMedium = &Source({0, 1, 0});
        shake.sourceHeavy = &Source({0, 0, 1});
        world.Step();
        return shake;
    }
    // The one axis the view swings along a few frames after a shake; -1 for none, -2 for several.
    int ShakenAxis() {
        world.Step(3);
        const glm::vec3 offset = brain.impulseOffset();
        int shaken = -1;
        for (int axis = 0; axis < 3; ++axis)
            if (offset[axis] != 0.0f) shaken = shaken == -1 ? axis : -2;
        return shaken;
    }
};

TEST_F(ScreenShakeTest, EachShakeSendsOneImpulseOfItsOwnSource) {
    struct Case {
        const char* name;
        void (*shake)();
        int axis;
    };
    const std::vector<Case> cases = {{"light", &ScreenShake::LightShake, 0},
                                     {"medium", &ScreenShake::MediumShake, 1},
                                     {"heavy", &ScreenShake::HeavyShake, 2}};
    Make();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.StepSeconds(1.0);  // the previous shake has died away
        c.shake();
        EXPECT_EQ(ShakenAxis(), c.axis);
    }
}

TEST_F(ScreenShakeTest, ShakesWithoutAnInstanceDoNothing) {
    world.Step();
    ScreenShake::LightShake();
    ScreenShake::HeavyShake();
    EXPECT_EQ(ShakenAxis(), -1);
}

TEST_F(ScreenShakeTest, ASecondShakeReplacesTheFirst) {
    ScreenShake& first = Make();
    engine::GameObject& firstObject = first.gameObject();
    ScreenShake& second = Make();
    EXPECT_EQ(ScreenShake::instance.Get(), &second);
    EXPECT_EQ(firstObject.GetComponent<ScreenShake>(), nullptr);
}

}  // namespace
