#include "game/knife/joystick_input.h"

#include <gtest/gtest.h>
#include <ostream>

#include "platform/camera/camera.h"
#include "platform/input/input.h"
#include "platform/joystick/joystick.h"
#include "platform/scene/game_object.h"
#include "tests/support/test_world.h"
#include "tests/support/vector_near.h"

namespace {

using engine::testing::IsNear;

class JoystickInputTest : public ::testing::Test {
  protected:
    void Rig(glm::vec3 cameraEuler, float moveSpeed) {
        engine::GameObject& cam = world.Create("Camera");
        cam.tag = "MainCamera";
        cam.transform().SetEulerAngles(cameraEuler);
        cam.AddComponent<engine::Camera>();
        target = &world.Create("Target").transform();
        engine::GameObject& pad = world.Create("Pad");
        stick = &pad.AddComponent<engine::Joystick>();
        stick->handleRange = 100.0f;
        stick->deadZone = 0.0f;
        JoystickInput& input = pad.AddComponent<JoystickInput>();
        input.target = target;
        input.moveSpeed = moveSpeed;
    }
    /// Holds the stick at `deflection` and returns how far the target went in one second.
    glm::vec3 Hold(glm::vec2 deflection) {
        world.Down({500, 500});
        world.Step();
        engine::InputFeed::PointerMove(glm::vec2(500, 500) + deflection * 100.0f);
        world.Step();  // the stick reads the drag; the target starts moving
        const glm::vec3 from = target->position();
        world.Step(60);
        return target->position() - from;
    }

    engine::TestWorld world;
    engine::Transform* target = nullptr;
    engine::Joystick* stick = nullptr;
};

struct SteerCase {
    friend void PrintTo(const SteerCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    glm::vec3 cameraEuler;
    glm::vec2 deflection;
    glm::vec3 travel;  // in one second at moveSpeed 2
};

class JoystickInputSteerTest : public JoystickInputTest, public ::testing::WithParamInterface<SteerCase> {};

TEST_P(JoystickInputSteerTest, TheStickMovesTheTargetOverTheGroundRelativeToTheCamera) {
    Rig(GetParam().cameraEuler, 2.0f);
    EXPECT_THAT(Hold(GetParam().deflection), IsNear(GetParam().travel, 1e-3f));
}

INSTANTIATE_TEST_SUITE_P(Cameras, JoystickInputSteerTest,
                         ::testing::Values(
                             // Pushed forward: away from the camera along the ground, whatever its pitch.
                             SteerCase{"ForwardUnderAPitchedCamera", {30, 0, 0}, {0, 1}, {0, 0, 2}},
                             SteerCase{"ForwardUnderATurnedCamera", {45, 90, 0}, {0, 1}, {2, 0, 0}},
                             // Sideways: the camera's right under a camera pitched down...
                             SteerCase{"SidewaysUnderAPitchedCamera", {30, 0, 0}, {1, 0}, {2, 0, 0}},
                             // ...nothing under a level one, so only the forward part moves it...
                             SteerCase{
                                 "LevelCameraOnlyForwardAndBack", {0, 0, 0}, {0.6f, -0.8f}, {0, 0, -1.6f}},
                             // ...and mirrored under one pitched up.
                             SteerCase{"SidewaysUnderARaisedCamera", {-30, 0, 0}, {1, 0}, {-2, 0, 0}},
                             // Straight down gives no ground direction at all.
                             SteerCase{"StraightDownMovesNothing", {90, 0, 0}, {0, 1}, {0, 0, 0}}),
                         [](const auto& info) { return info.param.name; });

TEST_F(JoystickInputTest, ScaledTimeScalesTheMove) {
    Rig({30, 0, 0}, 1.0f);
    world.SetTimeScale(0.5f);
    EXPECT_THAT(Hold({0, 1}), IsNear(glm::vec3{0, 0, 0.5f}, 1e-3f));
}

TEST_F(JoystickInputTest, WithoutAMainCameraTheTargetStays) {
    target = &world.Create("Target").transform();
    engine::GameObject& pad = world.Create("Pad");
    pad.AddComponent<engine::Joystick>().deadZone = 0.0f;
    pad.AddComponent<JoystickInput>().target = target;
    EXPECT_THAT(Hold({0, 1}), IsNear(glm::vec3{0, 0, 0}, 1e-3f));
}

}  // namespace
