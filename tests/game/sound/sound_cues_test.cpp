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
        world.Restart();
        BusSound& cue = c.add(world.Create("Sounds"));
        EXPECT_FLOAT_EQ(cue.delay, c.delay) << c.name;
        TweenExt::dispatch(nullptr, Sliced);  // someone else's event
        TweenExt::dispatch(nullptr, c.event);
        world.StepSeconds(c.delay - 0.05);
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
    engine::Destroy(doomed);  // before the chime's delay runs out
    world.StepSeconds(1.0);
    EXPECT_TRUE(engine::RecordedAudioPlays().empty());
}

TEST_F(SoundCuesTest, EveryCutPopsAtARisingPitch) {
    engine::GameObject& go = world.Create("Cut Sound");
    go.AddComponent<engine::AudioSource>();
    go.AddComponent<RisingPitch>().increasement = 0.05f;
    auto& node = go.AddComponent<AudioNode>();
    node.audioClip = engine::AudioClips::Find("Plip");
    go.AddComponent<CutSound>().audioNode = &node;
    world.Step();
    for (int i = 0; i < 4; ++i) {
        TweenExt::dispatch(nullptr, Sliced);
        world.Step();
    }
    const auto& plays = engine::RecordedAudioPlays();
    ASSERT_EQ(plays.size(), 4u);
    for (size_t i = 0; i < plays.size(); ++i) {
        EXPECT_EQ(plays[i].clip, "Plip");
        EXPECT_NEAR(plays[i].pitch, 1.0f + 0.05f * static_cast<float>(i), 1e-5f);
    }
}

}  // namespace
