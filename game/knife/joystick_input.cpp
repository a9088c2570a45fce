/*
 * Projects the main camera's forward vector onto the ground, derives a sideways axis from the
 * result and moves target along both.
 */
#include "game/knife/joystick_input.h"

#include <glm/geometric.hpp>

#include "platform/camera/camera.h"
#include "platform/scene/game_object.h"
#include "platform/time/time.h"

namespace {

glm::vec3 NormalizedOrZero(glm::vec3 v) {
    // Normalizing a zero vector would give NaN, so a squared length of 1e-12 or less yields zero
    // instead.
    return glm::dot(v, v) > 1e-12f ? glm::normalize(v) : glm::vec3(0.0f);
}

}  // namespace

void JoystickInput::Start() {
    joystick = gameObject().GetComponent<engine::Joystick>();
    if (engine::Camera* camera = engine::Camera::main()) mainCameraTF = &camera->transform();
}

void JoystickInput::MovementUpdate() {
    if (!target || !joystick || !mainCameraTF) return;
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    const glm::vec3 f = mainCameraTF->forward();
    // A camera looking straight down has no ground direction: the stick then moves nothing.
    const glm::vec3 flat = NormalizedOrZero(f - glm::dot(f, up) * up);
    // For f = (0, -0.6, 0.8), flat is (0, 0, 1) and the cross product (0.6, 0, 0), which
    // normalizes to (1, 0, 0).
    const glm::vec3 side = NormalizedOrZero(glm::cross(flat, f));
    const float v = joystick->Vertical(), h = joystick->Horizontal();
    target->Translate((flat * v + side * h) * moveSpeed * engine::Time::deltaTime());
}
