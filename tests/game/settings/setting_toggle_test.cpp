/*
 * Checks that a settings button keeps four things in step: its label, the live sound or vibration
 * state, the stored preference, and changes made from outside the button. Prefs, audio mute and
 * haptics are global, so the fixture points the preferences at a scratch file before a toggle
 * exists and puts the globals back afterwards. Toggles are built inactive, filled in and then
 * activated, because they read their fields on waking.
 */
#include "game/settings/setting_toggle.h"

#include <gtest/gtest.h>

#include "platform/audio/audio_device.h"
#include "platform/base/log.h"
#include "platform/haptics/haptics.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/game_object.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/test_world.h"

namespace {

class SettingToggleTest : public ::testing::Test {
  protected:
    SettingToggleTest() { engine::Prefs::SetFile(scratch.path() / "prefs.json"); }
    // Runs while the world and the scratch directory still exist, as members are destroyed after
    // this body. Without it a muted or disabled state would leak into the next test.
    ~SettingToggleTest() override {
        engine::SetAudioMuted(false);
        engine::Haptics::SetEnabled(true);
        engine::Prefs::SetFile({});
    }
    // A toggle with its label, as the start panel has them.
    SettingToggle& Make(const char* setting, const char* on, const char* off) {
        engine::GameObject& button = world.Create(setting);
        engine::Text& label = world.Create("Label").AddComponent<engine::Text>();
        button.SetActive(false);  // its fields are set before it wakes, as content does
        auto& toggle = button.AddComponent<SettingToggle>();
        toggle.setting = setting;
        toggle.label = &label;
        toggle.onText = on;
        toggle.offText = off;
        button.SetActive(true);
        return toggle;
    }
    // Declared before the world, so it is destroyed after it.
    engine::testing::ScratchDir scratch;
    engine::TestWorld world;
};

TEST_F(SettingToggleTest, ATapSwitchesTheSettingStoresItAndTheLabelSaysSo) {
    SettingToggle& sound = Make("Sound", "SOUND ON", "SOUND OFF");
    SettingToggle& vibration = Make("Vibration", "VIBRATION ON", "VIBRATION OFF");
    // Nothing has been stored yet, so a setting without a preference starts out on.
    EXPECT_EQ(sound.label->text, "SOUND ON");
    EXPECT_EQ(vibration.label->text, "VIBRATION ON");

    sound.Toggle();
    EXPECT_EQ(sound.label->text, "SOUND OFF");
    EXPECT_TRUE(engine::AudioMuted());
    // The default passed is 1, so reading 0 proves that a value was really written.
    EXPECT_EQ(engine::Prefs::GetInt("Sound", 1), 0);
    vibration.Toggle();
    EXPECT_EQ(vibration.label->text, "VIBRATION OFF");
    EXPECT_FALSE(engine::Haptics::enabled());
    sound.Toggle();
    EXPECT_EQ(sound.label->text, "SOUND ON");
    EXPECT_FALSE(engine::AudioMuted());
}

TEST_F(SettingToggleTest, TheLabelFollowsAChangeMadeElsewhere) {
    SettingToggle& sound = Make("Sound", "SOUND ON", "SOUND OFF");
    // The toggle has already run a frame when the setting changes, so the label must be refreshed
    // later on and not just at the start.
    world.Step();
    engine::PlayerSettings::Set(engine::PlayerSetting::Sound, false);  // the window's key
    world.Step();
    EXPECT_EQ(sound.label->text, "SOUND OFF");
}

TEST_F(SettingToggleTest, AnUnknownSettingIsAnAuthoringErrorAndTheButtonDoesNothing) {
    engine::LogCapture log;
    SettingToggle& toggle = Make("Music", "MUSIC ON", "MUSIC OFF");
    // The error is logged while Make activates the button, so the capture has to start before it.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    toggle.Toggle();
    EXPECT_FALSE(engine::AudioMuted());
    EXPECT_FALSE(engine::Prefs::HasKey("Music"));
}

}  // namespace
