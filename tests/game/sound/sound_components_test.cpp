// The sound's components as content writes them: the node, the pitch and the cues.
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "game/game_components.h"
#include "game/sound/cut_sound.h"
#include "game/sound/sound_cues.h"
#include "game/sound/wall_knock.h"
#include "harvo_runtime/audio_node.h"
#include "harvo_runtime/rising_pitch.h"
#include "platform/audio/audio_device.h"
#include "platform/content/scene_loader.h"
#include "platform/scene/world.h"
#include "platform/ui/method_registry.h"
#include "tests/support/registered_components.h"
#include "tests/support/test_world.h"

namespace {

using engine::testing::Find;

// The template argument registers the game's components, so the loader can find the type names
// used in the scene text.
class SoundComponentsTest : public engine::testing::RegisteredComponentsTest<&RegisterGameComponents> {};

// Loads three objects from scene text, compares their fields with what was written or with the
// defaults, then calls the commands by name and reads back the recorded plays.
TEST_F(SoundComponentsTest, TheNodeThePitchAndTheCuesTakeTheirFieldsAndCommands) {
    const engine::LoadResult result = engine::LoadSceneDocument(engine::Json::parse(R"({"objects": [
        {"name": "Cut Sound", "components": [
            {"type": "AudioSource", "fields": {"volume": 0.3}},
            {"type": "RisingPitch", "fields": {"pitchRange": [0.9, 1.4], "increasement": 0.05, "resetDelay": 0.4}},
            {"type": "AudioNode", "fields": {"audioClip": "Plip"}},
            {"type": "CutSound", "fields": {"audioNode": "Cut Sound", "spacing": 0.03, "maxPending": 8}}]},
        {"name": "Cues", "components": [
            {"type": "WallThud", "fields": {"clip": "Chime"}},
            {"type": "FeverSwell", "fields": {"delay": 0.25}},
            {"type": "WinChime", "fields": {"clip": null}}]},
        {"name": "Wall", "components": [{"type": "WallKnock", "fields": {"clip": "Swell"}}]}]})"),
                                                                "sound.json");
    // Stops here on a load error, because the lookups below need the loaded objects.
    ASSERT_TRUE(result.ok()) << result.error;
    const auto& pitch = Find<RisingPitch>();
    EXPECT_EQ(pitch.pitchRange, glm::vec2(0.9f, 1.4f));
    EXPECT_FLOAT_EQ(pitch.increasement, 0.05f);
    EXPECT_FLOAT_EQ(pitch.resetDelay, 0.4f);
    auto& node = Find<AudioNode>();
    EXPECT_EQ(node.audioClip, engine::AudioClips::Find("Plip"));
    const auto& cut = Find<CutSound>();
    // The scene names only the object "Cut Sound"; the loader resolves that to the AudioNode
    // component on it.
    EXPECT_EQ(cut.audioNode.Get(), &node);
    EXPECT_FLOAT_EQ(cut.spacing, 0.03f);
    EXPECT_EQ(cut.maxPending, 8);
    EXPECT_EQ(Find<WallThud>().clip, engine::AudioClips::Find("Chime"));
    EXPECT_EQ(Find<FeverSwell>().clip, engine::AudioClips::Find("Swell"));  // the default
    EXPECT_FLOAT_EQ(Find<FeverSwell>().delay, 0.25f);
    // A written null clears the clip, while a field left out, such as this cue's delay below,
    // keeps its default.
    EXPECT_EQ(Find<WinChime>().clip, nullptr);
    EXPECT_FLOAT_EQ(Find<WinChime>().delay, 0.5f);
    EXPECT_EQ(Find<WallKnock>().clip, engine::AudioClips::Find("Swell"));

    world.Step();
    EXPECT_EQ(engine::MethodRegistry::Call(node, "Play"), engine::MethodCallResult::Called);
    EXPECT_EQ(engine::MethodRegistry::Call(Find<WallThud>(), "PlaySound"), engine::MethodCallResult::Called);
    // This call goes to the game object instead of a component, so the registry has to find the
    // one that offers ResetPitch.
    EXPECT_EQ(engine::MethodRegistry::Call(pitch.gameObject(), "ResetPitch"),
              engine::MethodCallResult::Called);
    const auto& plays = engine::RecordedAudioPlays();
    // Play and PlaySound each record one play; ResetPitch makes no sound.
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[0].clip, "Plip");
    // The first play uses the low end of pitchRange, and its volume comes from the AudioSource on
    // the same object.
    EXPECT_FLOAT_EQ(plays[0].pitch, 0.9f);
    EXPECT_FLOAT_EQ(plays[0].volume, 0.3f);
    EXPECT_EQ(plays[1].clip, "Chime");
}

}  // namespace
