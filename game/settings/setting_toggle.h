// SettingToggle: a button of the start panel that turns one of the player's settings (sound,
// vibration) on or off with one tap, and says which it is.
//
// The button's click runs Toggle (authored as the "Toggle" method). The label shows onText or
// offText, and follows the setting however it changes (the desktop window has a key for sound).
#pragma once

#include <string>

#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/settings/player_settings.h"
#include "platform/ui/text.h"

class SettingToggle : public engine::Behaviour {
  public:
    /// The setting's key: "Sound" or "Vibration". Another name is an authoring error: the
    /// button then does nothing (one error in the log).
    std::string setting = "Sound";
    /// The button's label.
    engine::Ref<engine::Text> label;
    std::string onText = "SOUND ON";
    std::string offText = "SOUND OFF";

    /// Switches the setting over, stores it and shows it.
    void Toggle();

    void Awake() override;
    void Update() override;

  private:
    void Show();

    engine::PlayerSetting which = engine::PlayerSetting::Sound;
    bool known = false;
};
