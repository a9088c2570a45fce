/*
 * Checks the shared audio object that plays clips for the whole game. The first use creates it
 * together with its source, and direct plays and those through GameUtil go to that one source,
 * where they overlap. It outlives scene loads and is made anew after being destroyed.
 */
#include "harvo_runtime/audio.h"

#include <gtest/gtest.h>

#include "harvo_runtime/game_util.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/synth.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "tests/support/test_world.h"

namespace {

class AudioTest : public ::testing::Test {
  protected:
    engine::TestWorld world;
};

TEST_F(AudioTest, TheFirstPlayMakesTheSingletonWithItsSource) {
    const auto clip = engine::AudioClips::Find("Chime");
    engine::AudioSource& played = Audio::Play(clip);
    Audio& audio = Audio::instance();
    EXPECT_EQ(audio.gameObject().name, "~Audio");
    EXPECT_EQ(audio.source.Get(), &played);
    EXPECT_EQ(&played.gameObject(), &audio.gameObject());
    EXPECT_FLOAT_EQ(played.pitch, 1.0f);
    EXPECT_FLOAT_EQ(played.volume, 1.0f);
    ASSERT_EQ(engine::RecordedAudioPlays().size(), 1u);
    EXPECT_EQ(engine::RecordedAudioPlays()[0].clip, "Chime");
}

TEST_F(AudioTest, GameUtilPlayForwardsAndOverlappingPlaysMix) {
    engine::AudioSource& first = GameUtil::Play(engine::AudioClips::Find("Swell"));
    world.StepSeconds(0.2);
    engine::AudioSource& second = GameUtil::Play(engine::AudioClips::Find("Thud"));
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(&first, Audio::instance().source.Get());
    EXPECT_EQ(first.playingCount(), 2);
    ASSERT_EQ(engine::RecordedAudioPlays().size(), 2u);
    EXPECT_EQ(engine::RecordedAudioPlays()[0].clip, "Swell");
    EXPECT_EQ(engine::RecordedAudioPlays()[1].clip, "Thud");
}

TEST_F(AudioTest, TheSingletonAndItsSoundSurviveASceneLoad) {
    // The tone lasts two seconds, far longer than the two steps below, so a playing count of 1
    // means the load did not cut it off.
    engine::AudioSource& source = Audio::Play(engine::SynthTone("Long", 440.0f, 2.0f));
    Audio* before = &Audio::instance();
    // The load is only requested here; the steps that follow carry it out.
    world.world().RequestSceneLoad([] { engine::CreateGameObject("Level Thing"); }, 1, "Level");
    world.Step(2);
    EXPECT_EQ(&Audio::instance(), before);
    EXPECT_EQ(Audio::instance().source.Get(), &source);
    EXPECT_EQ(source.playingCount(), 1);
    EXPECT_EQ(world.world().activeSceneName(), "Level");
}

TEST_F(AudioTest, AFreshSingletonIsMadeOnceTheOldOneIsDestroyed) {
    Audio* before = &Audio::instance();
    // The step after this lets the destruction take effect, so the next access has to build a new
    // object with a working source.
    engine::Destroy(before->gameObject());
    world.Step();
    Audio& after = Audio::instance();
    EXPECT_NE(after.source.Get(), nullptr);
    EXPECT_EQ(after.gameObject().name, "~Audio");
    GameUtil::Play(engine::AudioClips::Find("Plip"));
    EXPECT_EQ(after.source->playingCount(), 1);
}

}  // namespace
