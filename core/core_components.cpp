/*
 * Registers the engine's component types and then the core layer's, giving content string names
 * for their fields and for the bus events. A static flag makes every call after the first return
 * at once.
 */
#include "core/core_components.h"

#include "core/cool_down.h"
#include "core/input_buffer.h"
#include "core/lean_event.h"
#include "core/tween_manual_time.h"
#include "platform/content/component_registry.h"
#include "platform/engine_components.h"

using engine::ComponentRegistry;

void RegisterCoreComponents() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    engine::RegisterEngineComponents();

    // Each name is paired with its enum constant, so the numbers come from lean_event.h. A new
    // event needs an entry here as well as in LeanEventName.
    ComponentRegistry::RegisterEnum<LeanEvent>("LeanEvent", {{"CountDownStart", CountDownStart},
                                                             {"CountDownEnd", CountDownEnd},
                                                             {"LevelStart", LevelStart},
                                                             {"LevelFail", LevelFail},
                                                             {"LevelComplete", LevelComplete},
                                                             {"FirstSlice", FirstSlice},
                                                             {"AllSlice", AllSlice},
                                                             {"Sliced", Sliced},
                                                             {"EnterFever", EnterFever},
                                                             {"ExitFever", ExitFever}});
    // Only the settings are registered; inCD is run-time state that ResetCD and Cancel maintain.
    ComponentRegistry::Register<CoolDown>("CoolDown")
        .Field("duration", &CoolDown::duration)
        .Field("unscaleTime", &CoolDown::unscaleTime);
    // hasBuffer is left out for the same reason.
    ComponentRegistry::Register<InputBuffer>("InputBuffer")
        .Field("bufferDuration", &InputBuffer::bufferDuration);
    // The step length is one for the whole process (a static), so the stepper has no fields.
    ComponentRegistry::Register<TweenManualTime>("TweenManualTime");
}
