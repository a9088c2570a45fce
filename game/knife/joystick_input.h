// JoystickInput: moves a target over the ground from the on-screen joystick on the same object.
//
// Pushing the stick up moves the target away from the main camera along the ground; sideways
// moves it along the camera's right for a camera pitched down (a level camera gives no sideways
// move at all, one pitched up a mirrored one).
#pragma once

#include "platform/joystick/joystick.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"

class JoystickInput : public engine::Behaviour {
  public:
    /// The object moved (authored).
    engine::Ref<engine::Transform> target;
    /// World units per second at full deflection (authored).
    float moveSpeed = 1.0f;

    /// Takes the joystick on this object and the main camera.
    void Start() override;
    void Update() override { MovementUpdate(); }
    /// One frame's move of the target by the stick's deflection.
    void MovementUpdate();

  private:
    engine::Ref<engine::Joystick> joystick;
    engine::Ref<engine::Transform> mainCameraTF;
};
