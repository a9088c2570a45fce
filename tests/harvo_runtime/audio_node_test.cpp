/*
 * Checks that a node plays its clip through the audio source on its own object, at a pitch taken
 * from the RisingPitch beside it, by reading the plays the audio device recorded.
 */
#include "harvo_runtime/audio_node.h"

#include <gtest/gtest.h>

#include "platform/audio/audio_device.h"
#include "platform/base/errors.h"
#include "platform/scene/game_object.h"
#include "tests/support/test_world.h"

namespace {

class AudioNodeTest : public ::testing::Test {
  protected:
    engine::TestWorld world;
};

TEST_F(AudioNodeTest, EachPlaySoundsItsClipAtTheNextRisingPitch) {
    engine::GameObject& go = world.Create("Node");
    auto& source = go.AddComponent<engine::AudioSource>();
    go.AddComponent<RisingPitch>().increasement = 0.25f;
    auto& node = go.AddComponent<AudioNode>();
    node.audioClip = engine::AudioClips::Find("Plip");
    world.Step();
    for (int i = 0; i < 3; ++i)
        node.Play();
    const auto& plays = engine::RecordedAudioPlays();
    ASSERT_EQ(plays.size(), 3u);
    // The first play is at normal pitch and each later one adds the increment: 1, 1.25, 1.5. The
    // source keeps the last value.
    for (size_t i = 0; i < plays.size(); ++i) {
        EXPECT_EQ(plays[i].clip, "Plip");
        EXPECT_FLOAT_EQ(plays[i].pitch, 1.0f + 0.25f * static_cast<float>(i));
    }
    EXPECT_FLOAT_EQ(source.pitch, 1.5f);
    EXPECT_EQ(source.playingCount(), 3);  // quick plays overlap
}

TEST_F(AudioNodeTest, AnObjectWithoutARisingPitchIsAnError) {
    engine::GameObject& go = world.Create("Node");
    go.AddComponent<engine::AudioSource>();
    auto& node = go.AddComponent<AudioNode>();
    node.audioClip = engine::AudioClips::Find("Plip");
    world.Step();
    EXPECT_THROW(node.Play(), engine::NullReferenceError);
    // The missing component must be noticed before any sound starts, so the failed call leaves no
    // recorded play.
    EXPECT_TRUE(engine::RecordedAudioPlays().empty());
}

}  // namespace
