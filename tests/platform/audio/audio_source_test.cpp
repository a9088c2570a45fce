/*
 * Checks how audio sources play, overlap, stop and pause on the silent device, which makes no
 * sound but times its plays and records them. Tests start clips through Play or PlayOneShot, step
 * the world, and compare the source's playing count and the shared list of recorded plays. The
 * sources share a fixed number of voices, so one source's plays can end those of another. The last
 * test loads a source from scene content and finds its clip by name.
 */
#include "platform/audio/audio_source.h"

#include <memory>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/audio/audio_device.h"
#include "platform/audio/synth.h"
#include "platform/base/log.h"
#include "platform/content/scene_loader.h"
#include "platform/engine_components.h"
#include "platform/scene/game_object.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/test_world.h"

namespace engine::testing {
namespace {

using ::testing::HasSubstr;

// On the silent device, which every TestWorld starts with: plays are timed and recorded.
class AudioSourceTest : public ::testing::Test {
  protected:
    AudioSource& Make(const std::string& name = "Speaker") {
        return world.Create(name).AddComponent<AudioSource>();
    }
    static std::shared_ptr<AudioClip> Tone(const char* name, float seconds) {
        return SynthTone(name, 440.0f, seconds);
    }

    TestWorld world;
};

// A play is recorded with the product of the source's volume and its own, so B has 0.5 * 0.5 =
// 0.25. Its pitch is the one the source had when the play began, and pitch also shortens or
// stretches the play.
TEST_F(AudioSourceTest, OverlappingOneShotsBothSoundAndAreBothRecorded) {
    ASSERT_EQ(CurrentAudioBackend(), AudioBackend::Silent);
    AudioSource& source = Make();
    source.volume = 0.5f;
    source.pitch = 0.8f;
    source.PlayOneShot(Tone("A", 1.0f));
    world.StepSeconds(0.25);
    source.pitch = 2.0f;  // read when a play starts: the first keeps its pitch
    source.PlayOneShot(Tone("B", 1.0f), 0.5f);
    EXPECT_EQ(source.playingCount(), 2);
    const auto& plays = RecordedAudioPlays();
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[0].clip, "A");
    EXPECT_FLOAT_EQ(plays[0].pitch, 0.8f);
    EXPECT_FLOAT_EQ(plays[0].volume, 0.5f);
    EXPECT_FLOAT_EQ(plays[0].time, 0.0f);
    EXPECT_EQ(plays[1].clip, "B");
    EXPECT_FLOAT_EQ(plays[1].pitch, 2.0f);
    EXPECT_FLOAT_EQ(plays[1].volume, 0.25f);
    EXPECT_NEAR(plays[1].time, 0.25f, 1e-4f);
    // A lasts 1 s / 0.8 = 1.25 s, B 1 s / 2 = 0.5 s from 0.25 s.
    world.StepSeconds(0.45);  // 0.7 s
    EXPECT_EQ(source.playingCount(), 2);
    // B has ended at 0.75 s, so only A is left until 1.25 s.
    world.StepSeconds(0.1);  // 0.8 s
    EXPECT_EQ(source.playingCount(), 1);
    world.StepSeconds(0.5);  // 1.3 s
    EXPECT_EQ(source.playingCount(), 0);
}

TEST_F(AudioSourceTest, TheSilentDeviceTimesALazyClipWithoutMakingIt) {
    AudioSource& source = Make();
    // 500 samples at 1000 a second last 0.5 s, which the two steps bracket at 0.4 and 0.6 s. The
    // device needs only this length, so the callback that fills the samples must not run.
    const auto lazy = std::make_shared<AudioClip>("Lazy", 1000, 500, [](std::vector<float>& samples) {
        ADD_FAILURE() << "a headless play made the samples";
        samples.assign(samples.size(), 0.25f);
    });
    source.PlayOneShot(lazy);
    world.StepSeconds(0.4);
    EXPECT_EQ(source.playingCount(), 1);
    world.StepSeconds(0.2);
    EXPECT_EQ(source.playingCount(), 0);
    EXPECT_FALSE(lazy->made());
}

TEST_F(AudioSourceTest, PlayRestartsItsClipButLeavesOneShotsAndStopEndsAll) {
    AudioSource& source = Make();
    source.clip = Tone("Loop", 0.2f);
    source.loop = true;
    source.Play();
    source.PlayOneShot(Tone("Shot", 1.0f));
    // The second Play replaces the first looping play and adds no voice next to it, so two plays
    // sound, although three starts are recorded at the end.
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(source.playingCount(), 2);
    world.StepSeconds(0.5);  // a looping clip goes on past its length
    EXPECT_TRUE(source.isPlaying());
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.playingCount(), 0);
    EXPECT_EQ(RecordedAudioPlays().size(), 3u);
}

TEST_F(AudioSourceTest, ABurstBeyondTheVoicesTakesOverTheOldestPlays) {
    AudioSource& first = Make("First");
    AudioSource& burst = Make("Burst");
    first.PlayOneShot(Tone("Old", 2.0f));
    // Puts the old play a frame before the burst, so it is clearly the oldest when the voices run
    // out.
    world.Step();
    // This is one play more than the free voices, and the last one takes the voice of the first
    // source.
    for (int i = 0; i < kAudioVoices; ++i)
        burst.PlayOneShot(Tone("New", 2.0f));
    EXPECT_EQ(first.playingCount(), 0);
    EXPECT_EQ(burst.playingCount(), kAudioVoices);
    burst.PlayOneShot(Tone("Newest", 2.0f));
    EXPECT_EQ(burst.playingCount(), kAudioVoices);
    // Plays that were cut off stay in the record: the old one, the burst and the newest make
    // kAudioVoices + 2.
    EXPECT_EQ(RecordedAudioPlays().size(), static_cast<size_t>(kAudioVoices + 2));
}

TEST_F(AudioSourceTest, DestroyingTheSourceStopsItsPlaysOnly) {
    AudioSource& gone = Make("Gone");
    AudioSource& stays = Make("Stays");
    gone.PlayOneShot(Tone("A", 1.0f));
    stays.PlayOneShot(Tone("B", 1.0f));
    Destroy(gone.gameObject());
    // Destroy takes effect during the step, and the plays of the destroyed source end with it.
    world.Step();
    EXPECT_EQ(stays.playingCount(), 1);
    // The freed voice takes the next play: all voices but the survivor's are free.
    for (int i = 0; i < kAudioVoices - 1; ++i)
        stays.PlayOneShot(Tone("C", 1.0f));
    // Had the destroyed source's voice not been freed, the last play would have taken over one of
    // this source's own and the count would be one short.
    EXPECT_EQ(stays.playingCount(), kAudioVoices);
}

TEST_F(AudioSourceTest, TheRecordKeepsTheLatestPlaysOfALongSession) {
    AudioSource& source = Make();
    const auto tick = Tone("Tick", 0.01f);
    const auto last = Tone("Last", 0.01f);
    // Fills the record to its limit, so the next play forces old entries out.
    for (size_t i = 0; i < kAudioRecordLimit; ++i)
        source.PlayOneShot(tick);
    source.PlayOneShot(last);
    const auto& plays = RecordedAudioPlays();
    EXPECT_LE(plays.size(), kAudioRecordLimit);
    // The bounds leave room to drop old entries in blocks of up to about half the limit; what must
    // hold is that the latest play is still there.
    EXPECT_GE(plays.size(), kAudioRecordLimit / 2);
    EXPECT_EQ(plays.back().clip, "Last");
    ClearRecordedAudioPlays();
    EXPECT_TRUE(RecordedAudioPlays().empty());
}

// Neither call takes a voice or leaves a record. The warning is checked for the null one-shot
// alone.
TEST_F(AudioSourceTest, NoClipPlaysNothingAndAMissingOneShotIsLogged) {
    LogCapture log;
    AudioSource& source = Make();
    source.Play();
    source.PlayOneShot(nullptr);
    EXPECT_TRUE(RecordedAudioPlays().empty());
    EXPECT_EQ(source.playingCount(), 0);
    EXPECT_TRUE(log.Contains("PlayOneShot was given no clip", LogLevel::Warning));
}

TEST_F(AudioSourceTest, MuteAndTheMasterVolumeSilenceButStillRecord) {
    AudioSource& source = Make();
    source.mute = true;
    source.PlayOneShot(Tone("Muted", 0.1f));
    ASSERT_EQ(RecordedAudioPlays().size(), 1u);
    // A muted play still counts as a play and is recorded at volume 0, so a test can see that it
    // was asked for.
    EXPECT_FLOAT_EQ(RecordedAudioPlays()[0].volume, 0.0f);
    // The master volume is clamped to the range 0 to 1, so 2 becomes 1 and -1 becomes 0.
    SetAudioVolume(2.0f);
    EXPECT_FLOAT_EQ(AudioVolume(), 1.0f);
    SetAudioVolume(-1.0f);
    EXPECT_FLOAT_EQ(AudioVolume(), 0.0f);
    // The master volume belongs to no single source, so it is put back to full for whatever runs
    // next.
    SetAudioVolume(1.0f);
}

TEST_F(AudioSourceTest, PausingHoldsPlaysAndResumingGoesOn) {
    AudioSource& source = Make();
    source.PlayOneShot(Tone("Held", 0.5f));
    PauseAudio();
    // Twice the clip's length passes while paused and none of it counts. After resuming, the clip
    // still has its full 0.5 s, so it plays at 0.4 s and has ended at 0.6 s.
    world.StepSeconds(1.0);
    EXPECT_EQ(source.playingCount(), 1);
    ResumeAudio();
    world.StepSeconds(0.4);
    EXPECT_EQ(source.playingCount(), 1);
    world.StepSeconds(0.2);
    EXPECT_EQ(source.playingCount(), 0);
}

TEST_F(AudioSourceTest, ContentNamesClipsAndARefusalListsTheKnownOnes) {
    // The loader must know the component type names before a scene that uses AudioSource is read.
    RegisterEngineComponents();
    ContentFolder content;
    content.Write("scenes/speaker.json", R"({"objects": [{"name": "Speaker", "components": [
        {"type": "AudioSource", "fields": {"clip": "Chime", "volume": 0.4, "pitch": 1.5, "playOnAwake": true}}]}]})");
    const LoadResult loaded = LoadSceneFile("scenes/speaker.json");
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    AudioSource* source = loaded.root()->GetComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->clip, AudioClips::Find("Chime"));
    // Nothing here calls Play, so the one record comes from playOnAwake. Its clip and pitch show
    // that the fields were filled in before the source woke.
    ASSERT_EQ(RecordedAudioPlays().size(), 1u);
    EXPECT_EQ(RecordedAudioPlays()[0].clip, "Chime");
    EXPECT_FLOAT_EQ(RecordedAudioPlays()[0].pitch, 1.5f);

    LogCapture log;
    content.Write("scenes/bad.json", R"({"objects": [{"components": [
        {"type": "AudioSource", "fields": {"clip": "Kazoo"}}]}]})");
    const LoadResult refused = LoadSceneFile("scenes/bad.json");
    // The error gives the path of the offending field inside the JSON, counting objects and
    // components from 0, so an author can find it in a long scene.
    EXPECT_THAT(refused.error, HasSubstr("/objects/0/components/0/fields/clip"));
    EXPECT_THAT(refused.error, HasSubstr("no audio clip is called \"Kazoo\""));
    EXPECT_THAT(refused.error, HasSubstr("Chime, Plip, Swell, Thud"));
}

}  // namespace
}  // namespace engine::testing
