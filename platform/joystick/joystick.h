// Joystick: an on-screen stick worked by the primary pointer, read as two deflections.
//
// It floats: the stick's centre is wherever the pointer went down, and dragging away from it
// deflects the stick, fully at `handleRange` pixels. The deflection is limited to the unit
// circle, reads zero inside the dead zone, and springs back to zero when the pointer lifts.
// The state is taken each frame in Update, from what Input shows that frame.
#pragma once

#include <glm/vec2.hpp>

#include "platform/scene/component.h"

namespace engine {

class Joystick : public Behaviour {
  public:
    /// Drag distance for a full deflection, screen pixels (authored).
    float handleRange = 150.0f;
    /// Fraction of a full deflection below which the stick reads zero (authored, 0..1).
    float deadZone = 0.1f;

    /// Sideways deflection in [-1, 1], right positive.
    float Horizontal() const { return deflection.x; }
    /// Up-and-down deflection in [-1, 1], up the screen positive.
    float Vertical() const { return deflection.y; }
    glm::vec2 Direction() const { return deflection; }
    /// Where the stick was pressed, screen pixels; meaningful while held.
    glm::vec2 centre() const { return pressedAt; }
    bool held() const { return pressed; }

    void Update() override;
    /// A released stick reads zero.
    void OnDisable() override;

  private:
    glm::vec2 deflection{0.0f};
    glm::vec2 pressedAt{0.0f};
    bool pressed = false;
};

}  // namespace engine
