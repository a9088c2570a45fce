// Registration of the knife's side mechanisms: joystick steering and culling.
#include "game/knife/cull_object.h"
#include "game/knife/cull_trigger.h"
#include "game/knife/joystick_input.h"
#include "platform/content/component_registry.h"
#include "platform/ui/method_registry.h"

using engine::ComponentRegistry;

void RegisterSteeringComponents() {
    ComponentRegistry::Register<JoystickInput>("JoystickInput")
        .Field("target", &JoystickInput::target)
        .Field("moveSpeed", &JoystickInput::moveSpeed);
    // Neither culling type has anything to author; they are registered by name alone.
    ComponentRegistry::Register<CullObject>("CullObject");
    ComponentRegistry::Register<CullTrigger>("CullTrigger");
    // Written with the full engine:: name because only ComponentRegistry has a using declaration
    // here. Enable is the one command among these types.
    engine::MethodRegistry::Register<CullObject>("Enable", &CullObject::Enable);
}
