/*
 * Runs the registration of the runtime layer and then of each game folder, once per process.
 */
#include "game/game_components.h"

#include "game/feedback/feedback_components.h"
#include "game/flow/flow_components.h"
#include "game/gui/gui_components.h"
#include "game/knife/knife_components.h"
#include "game/settings/settings_components.h"
#include "game/soap/soap_components.h"
#include "game/sound/sound_components.h"
#include "harvo_runtime/harvo_runtime_components.h"

void RegisterGameComponents() {
    static bool registered = false;
    if (registered) return;
    // Raised before the work starts, so a call made from inside one of the registrations returns
    // at once instead of recursing.
    registered = true;
    RegisterHarvoRuntimeComponents();
    RegisterFlowComponents();
    RegisterKnifeComponents();
    RegisterSoapComponents();
    RegisterFeedbackComponents();
    RegisterGuiComponents();
    RegisterSoundComponents();
    RegisterSettingsComponents();
}
