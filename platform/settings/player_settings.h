// PlayerSettings: the player's own choices, sound and vibration, kept with the progress.
//
// Both are persistent integer settings (Prefs), 1 for on and 0 for off, on unless stored
// otherwise: "Sound" mutes or unmutes every sound of the game (SetAudioMuted), "Vibration"
// lets haptic pulses be felt or not (Haptics::SetEnabled). Any stored number other than 0
// reads as on. A host calls Apply once its settings storage and sound output are set up; each
// change after that is stored and applied at once. Main thread only.
#pragma once

#include <string_view>

namespace engine {

enum class PlayerSetting { Sound, Vibration };

class PlayerSettings {
  public:
    PlayerSettings() = delete;

    /// The key the setting is stored under: "Sound", "Vibration".
    static std::string_view Key(PlayerSetting setting);
    /// The setting named by its key; false when `key` names none.
    static bool FromKey(std::string_view key, PlayerSetting& setting);

    static bool IsOn(PlayerSetting setting);
    /// Stores and applies the setting.
    static void Set(PlayerSetting setting, bool on);
    static void Toggle(PlayerSetting setting) { Set(setting, !IsOn(setting)); }

    /// Applies both stored settings to the sound and the haptics.
    static void Apply();
};

}  // namespace engine
