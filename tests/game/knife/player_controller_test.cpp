/*
 * Plays presses, releases and bus events against a fully wired player and checks the knife's
 * height, its slicing volume, the fever and the level's end. Each test starts the run with a held
 * press. A release then lifts the knife, or starts a fever when the static fever bar flag is set.
 * Time passes only through world steps, so the checks between them see the state of one exact
 * frame. The event log counts how often a fever was entered and left.
 */
#include "game/knife/player_controller.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/tween_ext.h"
#include "game/feedback/fever_bar.h"
#include "game/knife/player_movement.h"
#include "game/knife/shock_wave.h"
#include "game/knife/slice_collider.h"
#include "game/knife/slicer_animation.h"
#include "platform/input/input.h"
#include "platform/particles/particle_system.h"
#include "tests/game/knife/run_rig.h"

namespace {

using run_test::Press;
using run_test::Release;
using run_test::UpdateProbe;

class PlayerControllerTest : public run_test::RunFixture {
  protected:
    /// Starts the run with a press that stays held.
    void StartRun() {
        Press(world);
        world.StepSeconds(0.3);  // the knife has come down
    }
    /// A release while the fever bar is full: the fever starts.
    void StartFever() {
        // The flag has to be set before the release, because Release also steps the frame in which
        // the controller reads it.
        FeverBar::hasFever = true;
        Release(world);
    }

    // Built after the base fixture's world and log, since base members are constructed first. The
    // event log is therefore already listening when the player is created.
    run_test::PlayerRig rig = run_test::BuildPlayer(world);
};

TEST_F(PlayerControllerTest, PressLowersAndReleaseLifts) {
    StartRun();
    EXPECT_TRUE(rig.VolumeOn());
    EXPECT_FLOAT_EQ(rig.KnifePosition().y, 0.0f);
    Release(world);
    EXPECT_FALSE(rig.VolumeOn());
    // The volume goes off in the release frame, but the knife needs time to rise, so its height is
    // read only after half a second.
    world.StepSeconds(0.5);
    EXPECT_FLOAT_EQ(rig.KnifePosition().y, rig.knife->liftHeight);
    Press(world);
    EXPECT_TRUE(rig.VolumeOn());
    EXPECT_FALSE(rig.controller->inFever());
}

TEST_F(PlayerControllerTest, ReleaseWithAFullBarStartsAFeverAndKeepsTheKnifeDown) {
    StartRun();
    StartFever();
    EXPECT_TRUE(rig.controller->inFever());
    EXPECT_TRUE(rig.VolumeOn());
    EXPECT_THAT(log.events, ::testing::Contains("EnterFever"));
    EXPECT_TRUE(rig.speedLine->isEmitting());
    world.StepSeconds(0.5);
    EXPECT_FLOAT_EQ(rig.movement->speed, rig.movement->feverSpeed);
    EXPECT_FLOAT_EQ(rig.KnifePosition().y, 0.0f);
}

TEST_F(PlayerControllerTest, TheReleaseFrameIsInFeverBeforeTheFeverStartRuns) {
    StartRun();
    bool sawFever = false;
    // The value -1 tells a probe that never saw the release from one that saw it and counted 0
    // events.
    int enterFeversSeen = -1;
    // Created after the controller, so its Update follows the controller's in the same frame.
    world.Create("Probe").AddComponent<UpdateProbe>([&] {
        // Steps without a release are skipped, so both values come from the release frame alone.
        if (!engine::Input::GetMouseButtonUp(0)) return;
        sawFever = rig.controller->inFever();
        enterFeversSeen = log.Count("EnterFever");
    });
    StartFever();
    EXPECT_TRUE(sawFever);
    // The fever flag is already set during the frame's updates while the event is still to come.
    // By the end of the same step it has been raised once, as the next line checks.
    EXPECT_EQ(enterFeversSeen, 0);
    EXPECT_EQ(log.Count("EnterFever"), 1);
}

TEST_F(PlayerControllerTest, APressDuringFeverChangesNothing) {
    StartRun();
    StartFever();
    world.StepSeconds(0.3);
    // The pose is taken after 0.3 s, when the knife has settled, so any difference after the press
    // comes from the press.
    const glm::vec3 position = rig.KnifePosition();
    const glm::quat rotation = rig.knife->transform().rotation();
    Press(world);
    EXPECT_TRUE(rig.VolumeOn());
    EXPECT_EQ(rig.KnifePosition(), position);                // no new recoil or lowering
    EXPECT_EQ(rig.knife->transform().rotation(), rotation);  // no tip toward the look target
    EXPECT_TRUE(rig.controller->inFever());
}

TEST_F(PlayerControllerTest, AReleaseDuringFeverNeitherRestartsNorLengthensIt) {
    StartRun();
    StartFever();
    world.StepSeconds(1.0);
    Press(world);
    Release(world);          // the bar is still full
    world.StepSeconds(0.9);  // 1.95 s into the fever
    EXPECT_TRUE(rig.controller->inFever());
    // The frames of the first release, the press and the second release add 0.05 s to the 1.0 and
    // 0.9 s, which makes 1.95 s. Another 0.1 s gives 2.05 s, just past the fever's end. A fever
    // restarted by the second release would still be running here.
    world.StepSeconds(0.1);
    EXPECT_FALSE(rig.controller->inFever());
    EXPECT_EQ(log.Count("EnterFever"), 1);
    EXPECT_EQ(log.Count("ExitFever"), 1);
    // The finger was off at the end: the knife rises.
    EXPECT_FALSE(rig.VolumeOn());
    EXPECT_FLOAT_EQ(rig.movement->speed, rig.movement->normalSpeed);
    EXPECT_FALSE(rig.speedLine->isEmitting());
}

TEST_F(PlayerControllerTest, WithTheBarDrainedAReleaseLiftsTheKnifeWhileTheFeverRunsOn) {
    StartRun();
    StartFever();
    // Clearing the flag by hand separates the bar from the fever's timer: the release follows the
    // bar, while inFever and the speed follow the fever.
    FeverBar::hasFever = false;  // the bar's drain has ended
    world.StepSeconds(0.5);
    Press(world);
    Release(world);
    EXPECT_FALSE(rig.VolumeOn());
    EXPECT_TRUE(rig.controller->inFever());
    EXPECT_FLOAT_EQ(rig.movement->speed, rig.movement->feverSpeed);
}

// The finger is held when the fever ends; what the next release does depends on the bar.
class PlayerControllerHeldAtFeverEndTest : public PlayerControllerTest,
                                           public ::testing::WithParamInterface<bool> {};

TEST_P(PlayerControllerHeldAtFeverEndTest, KeepsTheKnifeDownUntilTheNextRelease) {
    const bool barStillFull = GetParam();
    StartRun();
    StartFever();
    Press(world);  // held through the end
    // With the press frame this passes the two-second fever, so the fever ends while the finger is
    // down and the knife stays low.
    world.StepSeconds(2.1);
    EXPECT_FALSE(rig.controller->inFever());
    EXPECT_TRUE(rig.VolumeOn());
    EXPECT_FLOAT_EQ(rig.KnifePosition().y, 0.0f);

    FeverBar::hasFever = barStillFull;
    Release(world);
    // One flag decides all three results. A full bar starts a second fever, which keeps the volume
    // on and brings the count to 2. A drained bar lifts the knife and leaves the count at 1.
    EXPECT_EQ(rig.controller->inFever(), barStillFull);
    EXPECT_EQ(rig.VolumeOn(), barStillFull);
    EXPECT_EQ(log.Count("EnterFever"), barStillFull ? 2 : 1);
}

INSTANTIATE_TEST_SUITE_P(BarAtRelease, PlayerControllerHeldAtFeverEndTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "StillFull" : "Drained"; });

// One way for the level to end. The knifeLifted field says whether the knife stands at its lift
// height half a second after the event, or still at 0.
struct LevelEndCase {
    const char* name;
    LeanEvent event;
    bool knifeLifted;
};

// GoogleTest finds this overload by argument lookup and prints the case's name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const LevelEndCase& c, std::ostream* os) {
    *os << c.name;
}

class PlayerControllerLevelEndTest : public PlayerControllerTest,
                                     public ::testing::WithParamInterface<LevelEndCase> {};

TEST_P(PlayerControllerLevelEndTest, StopsThePlayerAndEndsAnyFever) {
    StartRun();
    world.StepSeconds(0.2);
    TweenExt::dispatch(nullptr, GetParam().event);
    // Read after the dispatch, so any travel in the following half second would show as a
    // difference.
    const float z = rig.player->transform().position().z;
    world.StepSeconds(0.5);
    EXPECT_FALSE(rig.controller->enabled());
    EXPECT_FALSE(rig.movement->enabled());
    EXPECT_FLOAT_EQ(rig.player->transform().position().z, z);
    EXPECT_FALSE(rig.VolumeOn());
    EXPECT_FLOAT_EQ(rig.KnifePosition().y, GetParam().knifeLifted ? rig.knife->liftHeight : 0.0f);
    // No fever was started in this test, so the level's end raises ExitFever even when there is
    // none to end.
    EXPECT_EQ(log.Count("ExitFever"), 1);
    EXPECT_FALSE(rig.speedLine->isEmitting());
    // The controller hears no more touches.
    Release(world);
    // The finger has been down since StartRun, so it has to be released before this can count as a
    // new press.
    Press(world);
    EXPECT_FALSE(rig.VolumeOn());
}

TEST_P(PlayerControllerLevelEndTest, ARunningFeverTimerStillEndsLater) {
    StartRun();
    StartFever();
    TweenExt::dispatch(nullptr, GetParam().event);
    EXPECT_EQ(log.Count("ExitFever"), 1);
    // The level's end raised the first ExitFever but left the fever's timer running. 2.5 s is
    // longer than the fever, so the timer raises the second one.
    world.StepSeconds(2.5);
    EXPECT_EQ(log.Count("ExitFever"), 2);
    EXPECT_FALSE(rig.controller->inFever());
    // The finger was off when the timer ended, so the knife rose, after a fail too.
    EXPECT_FALSE(rig.VolumeOn());
    EXPECT_FLOAT_EQ(rig.KnifePosition().y, rig.knife->liftHeight);
}

INSTANTIATE_TEST_SUITE_P(Ends, PlayerControllerLevelEndTest,
                         ::testing::Values(LevelEndCase{"Fail", LevelFail, false},
                                           LevelEndCase{"Complete", LevelComplete, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerControllerTest, ShockWaveLeavesFromThePlayer) {
    StartRun();
    // The run carries the player away from the origin, so equal positions cannot come from both
    // objects still standing where they were built.
    world.StepSeconds(0.5);
    rig.controller->ShockWave();
    EXPECT_EQ(rig.shockWave->transform().position(), rig.player->transform().position());
    EXPECT_TRUE(rig.waveVolume->gameObject().activeSelf());
}

}  // namespace
