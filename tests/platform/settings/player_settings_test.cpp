/*
 * Checks that two on/off choices, sound and vibration, are kept in a preferences file and reach
 * the audio mute flag and the haptics switch when they are applied. The tests work on process-wide
 * state, so the fixture points Prefs at a scratch file before a test body runs and puts sound,
 * haptics and Prefs back afterwards. A new launch is imitated by resetting the live switches,
 * naming the same file again and calling Apply.
 */
#include "platform/settings/player_settings.h"

#include <string>

#include <gtest/gtest.h>

#include "platform/audio/audio_device.h"
#include "platform/base/process_reset.h"
#include "platform/haptics/haptics.h"
#include "platform/prefs/prefs.h"
#include "tests/support/scratch_dir.h"

namespace engine {
namespace {

class PlayerSettingsTest : public ::testing::Test {
  protected:
    PlayerSettingsTest() { Prefs::SetFile(file); }
    ~PlayerSettingsTest() override {
        SetAudioMuted(false);
        Haptics::SetEnabled(true);
        Prefs::SetFile({});
    }
    testing::ScratchDir scratch;
    // Built from scratch, so it has to be declared after it: members are initialised in
    // declaration order. Both are ready before the constructor body passes the path to Prefs.
    std::filesystem::path file = scratch.path() / "prefs.json";
};

TEST_F(PlayerSettingsTest, BothAreOnUntilThePlayerTurnsThemOffAndTheChoiceIsKept) {
    PlayerSettings::Apply();
    EXPECT_TRUE(PlayerSettings::IsOn(PlayerSetting::Sound));
    EXPECT_TRUE(PlayerSettings::IsOn(PlayerSetting::Vibration));
    EXPECT_FALSE(AudioMuted());
    EXPECT_TRUE(Haptics::enabled());

    PlayerSettings::Toggle(PlayerSetting::Sound);
    EXPECT_TRUE(AudioMuted()) << "applied at once";
    EXPECT_TRUE(Haptics::enabled()) << "the other setting stays";
    PlayerSettings::Set(PlayerSetting::Vibration, false);
    EXPECT_FALSE(Haptics::enabled());

    // The next launch reads them back from the file.
    SetAudioMuted(false);
    // With both switches back on, the muted and disabled states expected below can come only from
    // the stored choices.
    Haptics::SetEnabled(true);
    Prefs::SetFile(file);
    PlayerSettings::Apply();
    EXPECT_TRUE(AudioMuted());
    EXPECT_FALSE(Haptics::enabled());
    EXPECT_EQ(Prefs::GetInt("Sound"), 0);
    EXPECT_EQ(Prefs::GetInt("Vibration"), 0);
}

TEST_F(PlayerSettingsTest, StoredNumbersReadAsOnUnlessZero) {
    const struct {
        int stored;
        bool on;
    } cases[] = {{0, false}, {1, true}, {7, true}, {-1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        Prefs::SetInt("Sound", c.stored);
        PlayerSettings::Apply();
        EXPECT_EQ(PlayerSettings::IsOn(PlayerSetting::Sound), c.on);
        // Muted is the inverse of on: a stored 7 reads as on and unmuted, a stored 0 as off and
        // muted.
        EXPECT_EQ(AudioMuted(), !c.on);
    }
}

TEST_F(PlayerSettingsTest, AProcessResetLeavesNoRunMutedUntilTheStoredChoiceIsApplied) {
    PlayerSettings::Set(PlayerSetting::Sound, false);
    PlayerSettings::Set(PlayerSetting::Vibration, false);
    ResetProcess();  // what every host and fixture does before a run
    EXPECT_FALSE(AudioMuted());
    EXPECT_TRUE(Haptics::enabled());
    Prefs::SetFile(file);
    PlayerSettings::Apply();
    EXPECT_TRUE(AudioMuted());
    EXPECT_FALSE(Haptics::enabled());
}

TEST_F(PlayerSettingsTest, KeysNameTheSettings) {
    PlayerSetting found = PlayerSetting::Sound;
    EXPECT_TRUE(PlayerSettings::FromKey("Vibration", found));
    EXPECT_EQ(found, PlayerSetting::Vibration);
    EXPECT_EQ(PlayerSettings::Key(found), "Vibration");
    // Keys match by exact case, so "sound" finds nothing although "Sound" is the stored key.
    for (const char* other : {"sound", "Volume", ""})
        EXPECT_FALSE(PlayerSettings::FromKey(other, found)) << other;
}

}  // namespace
}  // namespace engine
