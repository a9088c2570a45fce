/*
 * Both directions of the name mapping rest on Key, so the name a setting is stored under and the
 * name FromKey accepts cannot drift apart. Set writes the store and then switches the device,
 * while Apply reads the store back through IsOn; both end in ApplyOne.
 */
#include "platform/settings/player_settings.h"

#include "platform/audio/audio_device.h"
#include "platform/haptics/haptics.h"
#include "platform/prefs/prefs.h"

namespace engine {

namespace {
void ApplyOne(PlayerSetting setting, bool on) {
    // The audio call takes the opposite sense, so on = true becomes muted = false.
    if (setting == PlayerSetting::Sound)
        SetAudioMuted(!on);
    else
        Haptics::SetEnabled(on);
}
}  // namespace

std::string_view PlayerSettings::Key(PlayerSetting setting) {
    return setting == PlayerSetting::Sound ? "Sound" : "Vibration";
}

bool PlayerSettings::FromKey(std::string_view key, PlayerSetting& setting) {
    for (PlayerSetting s : {PlayerSetting::Sound, PlayerSetting::Vibration}) {
        if (Key(s) != key) continue;
        // Written only on a match; an unknown key leaves the caller's value as it was.
        setting = s;
        return true;
    }
    return false;
}

bool PlayerSettings::IsOn(PlayerSetting setting) {
    return Prefs::GetInt(Key(setting), 1) != 0;
}

void PlayerSettings::Set(PlayerSetting setting, bool on) {
    Prefs::SetInt(Key(setting), on ? 1 : 0);
    ApplyOne(setting, on);
}

void PlayerSettings::Apply() {
    for (PlayerSetting s : {PlayerSetting::Sound, PlayerSetting::Vibration})
        ApplyOne(s, IsOn(s));
}

}  // namespace engine
