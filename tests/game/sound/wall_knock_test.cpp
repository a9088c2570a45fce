#include "game/sound/wall_knock.h"

#include <string>

#include <gtest/gtest.h>

#include "game/feedback/fever_bar.h"
#include "game/knife/player_controller.h"
#include "game/knife/slice_collider.h"
#include "game/sound/sound_cues.h"
#include "platform/audio/audio_device.h"
#include "tests/game/knife/run_rig.h"

namespace {

// The player runs with the knife down into a wall that knocks, next to the fail cue.
class WallKnockTest : public run_test::RunFixture {
  protected:
    WallKnockTest() {
        world.Create("Sounds").AddComponent<WallThud>();
        wall.AddComponent<WallKnock>();
    }
    static int Thuds() {
        int count = 0;
        for (const auto& play : engine::RecordedAudioPlays())
            count += play.clip == "Thud";
        return count;
    }

    run_test::PlayerRig rig = run_test::BuildPlayer(world);
    // Heavy and deep, so it is still on the knife for a second contact.
    engine::GameObject& wall = run_test::BuildWall(world, {0, 0.5f, 4.0f}, 100.0f, {3, 2, 6});
};

TEST_F(WallKnockTest, AWallFlungInFeverThudsOnceWhateverTouchesItAgain) {
    run_test::Press(world);
    FeverBar::hasFever = true;
    run_test::Release(world);
    world.StepSeconds(0.3);
    ASSERT_TRUE(rig.controller->inFever());
    EXPECT_EQ(log.Count("LevelFail"), 0);
    EXPECT_EQ(Thuds(), 1);
    rig.volume->SetActive(false);
    world.Step(2);
    rig.volume->SetActive(true);
    world.Step(2);
    EXPECT_EQ(Thuds(), 1);
}

TEST_F(WallKnockTest, AWallHitOutsideFeverThudsOnlyThroughTheFailCue) {
    run_test::Press(world);
    world.StepSeconds(1.0);
    EXPECT_EQ(log.Count("LevelFail"), 1);
    EXPECT_EQ(Thuds(), 1);
}

}  // namespace
