// The on-screen joystick as content names it.
#pragma once

namespace engine {

/// Registers Joystick with the content loader (RegisterEngineComponents calls it).
void RegisterJoystickComponents();

}  // namespace engine
