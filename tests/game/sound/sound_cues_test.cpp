/*
 * Checks the sounds that answer game events. The BusSound cues each wait for one event and play
 * their clip after a delay, while CutSound turns a burst of Sliced events into a row of pops with
 * rising pitch. Events are sent through TweenExt::dispatch, time is moved by stepping the world,
 * and the results are read from the device's list of recorded plays.
 */
#include "game/sound/sound_cues.h"

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "core/tween_ext.h"
#include "game/sound/cut_sound.h"
#include "platform/audio/audio_device.h"
#include "platform/scene/game_object.h"
#include "tests/support/test_world.h"

namespace {

class SoundCuesTest : public ::testing::Test {
  protected:
    static int Plays(const std::string& clip) {
        int count = 0;
        for (const auto& play : engine::RecordedAudioPlays())
            count += play.clip == clip;
        return count;
    }
    engine::TestWorld world;
};

TEST_F(SoundCuesTest, EachCuePlaysItsClipOnItsEventAfterItsDelay) {
    struct Case {
        const char* name;
        // Returns the shared base type, so one loop can check three different cue classes.
        std::function<BusSound&(engine::GameObject&)> add;
        LeanEvent event;
        const char* clip;
        float delay;
    };
    const Case cases[] = {
        {"WallThud", [](engine::GameObject& go) -> BusSound& { return go.AddComponent<WallThud>(); },
         LevelFail, "Thud", 0.0f},
        {"FeverSwell", [](engine::GameObject& go) -> BusSound& { return go.AddComponent<FeverSwell>(); },
         EnterFever, "Swell", 0.0f},
        {"WinChime", [](engine::GameObject& go) -> BusSound& { return go.AddComponent<WinChime>(); },
         LevelComplete, "Chime", 0.5f},
    };
    for (const Case& c : cases) {
        // Each case starts with a fresh world and no recorded plays, which the exact count of one
        // below relies on.
        world.Restart();
        BusSound& cue = c.add(world.Create("Sounds"));
        EXPECT_FLOAT_EQ(cue.delay, c.delay) << c.name;
        TweenExt::dispatch(nullptr, Sliced);  // someone else's event
        TweenExt::dispatch(nullptr, c.event);
        world.StepSeconds(c.delay - 0.05);
        // A cue without delay has already played here. The chime, with its 0.5 s, is silent at
        // 0.45 s and has played by 0.55 s.
        EXPECT_EQ(Plays(c.clip), c.delay > 0.0f ? 0 : 1) << c.name;
        world.StepSeconds(0.1);
        EXPECT_EQ(Plays(c.clip), 1) << c.name;
        EXPECT_EQ(engine::RecordedAudioPlays().size(), 1u) << c.name;
    }
}

TEST_F(SoundCuesTest, ACueWithoutAClipOrWhoseObjectIsGoneStaysQuiet) {
    engine::GameObject& go = world.Create("Sounds");
    go.AddComponent<WallThud>().clip = nullptr;
    engine::GameObject& doomed = world.Create("Doomed");
    doomed.AddComponent<WinChime>();
    TweenExt::dispatch(nullptr, LevelFail);
    TweenExt::dispatch(nullptr, LevelComplete);
    // The chime's event has already been sent, so its delayed play is waiting when the object
    // goes. It must be dropped along with its owner.
    engine::Destroy(doomed);  // before the chime's delay runs out
    world.StepSeconds(1.0);
    EXPECT_TRUE(engine::RecordedAudioPlays().empty());
}

class CutSoundTest : public SoundCuesTest {
  protected:
    // CutSound plays through the AudioNode, which shares its object with the AudioSource and the
    // RisingPitch that raises each pop by 0.05.
    CutSound& Make(float spacing, int maxPending) {
        engine::GameObject& go = world.Create("Cut Sound");
        go.AddComponent<engine::AudioSource>();
        go.AddComponent<RisingPitch>().increasement = 0.05f;
        auto& node = go.AddComponent<AudioNode>();
        node.audioClip = engine::AudioClips::Find("Plip");
        auto& cut = go.AddComponent<CutSound>();
        cut.audioNode = &node;
        cut.spacing = spacing;
        cut.maxPending = maxPending;
        world.Step();
        return cut;
    }
    // All the cuts are sent within one frame, with no time between them.
    static void Cut(int pieces) {
        for (int i = 0; i < pieces; ++i)
            TweenExt::dispatch(nullptr, Sliced);
    }
};

// One pop sounds at once and four wait. At 0.05 s apart the last comes at 0.2 s, within the 0.25 s
// stepped, with pitches from 1.0 to 1.2.
TEST_F(CutSoundTest, ABurstOfCutsRipplesOutAsRisingPopsOneSpacingApart) {
    CutSound& cut = Make(0.05f, 24);
    Cut(5);
    EXPECT_EQ(engine::RecordedAudioPlays().size(), 1u);  // the first pops at once
    EXPECT_EQ(cut.pending(), 4);
    world.StepSeconds(0.25);
    const auto& plays = engine::RecordedAudioPlays();
    ASSERT_EQ(plays.size(), 5u);
    for (size_t i = 0; i < plays.size(); ++i) {
        EXPECT_EQ(plays[i].clip, "Plip");
        EXPECT_NEAR(plays[i].pitch, 1.0f + 0.05f * static_cast<float>(i), 1e-5f);
        if (i > 0) {
            // Pops can only fall on frames, so the gap may be off by up to half a frame at 60
            // frames a second.
            EXPECT_NEAR(plays[i].time - plays[i - 1].time, 0.05f, 0.5f / 60.0f) << i;
        }
    }
    // After a quiet while the next cut pops at once again.
    world.StepSeconds(1.0);
    Cut(1);
    EXPECT_EQ(engine::RecordedAudioPlays().size(), 6u);
}

// With spacing, 20 cuts give one pop at once and four from the full queue, and the other 15 are
// dropped. With zero spacing nothing queues, so the limit does not apply and all 20 pop.
TEST_F(CutSoundTest, CutsBeyondThePendingLimitAddNoPopAndNoSpacingPopsEveryCut) {
    struct Case {
        float spacing;
        int maxPending, cuts;
        size_t pops;
    };
    const Case cases[] = {{0.05f, 4, 20, 5}, {0.0f, 4, 20, 20}};
    for (const Case& c : cases) {
        world.Restart();
        Make(c.spacing, c.maxPending);
        Cut(c.cuts);
        world.StepSeconds(2.0);
        EXPECT_EQ(engine::RecordedAudioPlays().size(), c.pops) << "spacing " << c.spacing;
    }
}

}  // namespace
