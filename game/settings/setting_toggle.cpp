/*
 * Resolves the authored key to a setting once, in Awake, then polls that setting every frame to
 * keep the label in step.
 */
#include "game/settings/setting_toggle.h"

#include "platform/base/log.h"
#include "platform/scene/game_object.h"

void SettingToggle::Awake() {
    known = engine::PlayerSettings::FromKey(setting, which);
    if (!known)
        engine::LogError("SettingToggle on '" + gameObject().name + "': no setting is called '" + setting +
                         "'; use Sound or Vibration");
    Show();
}

void SettingToggle::Update() {
    Show();
}

void SettingToggle::Toggle() {
    if (!known) return;
    engine::PlayerSettings::Toggle(which);
    Show();
}

void SettingToggle::Show() {
    if (!known || !label) return;
    const std::string& text = engine::PlayerSettings::IsOn(which) ? onText : offText;
    // Assigns only on a difference, so the polling does not rewrite an unchanged text.
    if (label->text != text) label->text = text;
}
