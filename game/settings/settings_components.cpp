/*
 * Makes SettingToggle usable from content, with its fields and the method a button's click runs.
 */
#include "game/settings/settings_components.h"

#include "game/settings/setting_toggle.h"
#include "platform/content/component_registry.h"
#include "platform/ui/method_registry.h"

void RegisterSettingsComponents() {
    // which and known are left out because Awake works them out from setting.
    engine::ComponentRegistry::Register<SettingToggle>("SettingToggle")
        .Field("setting", &SettingToggle::setting)
        .Field("label", &SettingToggle::label)
        .Field("onText", &SettingToggle::onText)
        .Field("offText", &SettingToggle::offText);
    engine::MethodRegistry::Register<SettingToggle>("Toggle", &SettingToggle::Toggle);
}
