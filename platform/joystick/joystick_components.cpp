/*
 * Ties the names used in content to the class and its fields; renaming a string breaks content
 * using it.
 */
#include "platform/joystick/joystick_components.h"

#include "platform/content/component_registry.h"
#include "platform/joystick/joystick.h"

namespace engine {

void RegisterJoystickComponents() {
    ComponentRegistry::Register<Joystick>("Joystick")
        .Field("handleRange", &Joystick::handleRange)
        .Field("deadZone", &Joystick::deadZone);
}

}  // namespace engine
