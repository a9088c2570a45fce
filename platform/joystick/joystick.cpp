/*
 * Turns the drag from the press point into a deflection, once per Update.
 */
#include "platform/joystick/joystick.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/input/input.h"

namespace engine {

void Joystick::Update() {
    if (Input::GetMouseButtonDown(0)) {
        pressed = true;
        pressedAt = Input::mousePosition();
    }
    // A press released within the same frame shows went-down but not held, and ends here.
    if (!pressed || !Input::GetMouseButton(0)) {
        pressed = false;
        deflection = glm::vec2(0.0f);
        return;
    }
    glm::vec2 offset =
        handleRange > 0.0f ? (Input::mousePosition() - pressedAt) / handleRange : glm::vec2(0.0f);
    const float amount = glm::length(offset);
    if (amount > 1.0f) offset /= amount;
    // Nothing is rescaled past the dead zone: at 0.1, a drag of 0.11 reads 0.11.
    deflection = amount < std::clamp(deadZone, 0.0f, 1.0f) ? glm::vec2(0.0f) : offset;
}

void Joystick::OnDisable() {
    pressed = false;
    deflection = glm::vec2(0.0f);
}

}  // namespace engine
