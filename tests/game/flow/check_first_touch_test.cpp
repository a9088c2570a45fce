/*
 * Follows the hand-over from the start screen to the run. A first press switches the knife's
 * controller on and the first-touch component off, lowers the knife, raises LevelStart and sends
 * one analytics report. The tests press through the run helpers or at a point on the screen, then
 * look at the rig, the event log and the reports. A press that lands on a button is left to the
 * button and starts nothing.
 */
#include "game/flow/check_first_touch.h"

#include <gtest/gtest.h>

#include "core/tween_ext.h"
#include "game/knife/player_controller.h"
#include "platform/analytics/analytics.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_event_system.h"
#include "tests/game/knife/run_rig.h"
#include "tests/platform/ui/ui_test_support.h"

namespace {

class CheckFirstTouchTest : public run_test::RunFixture {
  protected:
    // The world comes from the base class, which is constructed before this member, so it is ready
    // when the player is built in it.
    run_test::PlayerRig rig = run_test::BuildPlayer(world);
};

TEST_F(CheckFirstTouchTest, NothingRunsBeforeTheFirstTouch) {
    world.Step(30);
    EXPECT_FALSE(rig.controller->enabled());
    EXPECT_FALSE(rig.VolumeOn());
    EXPECT_FLOAT_EQ(rig.KnifePosition().y, 1.5f);
    EXPECT_TRUE(log.events.empty());
    EXPECT_TRUE(engine::Analytics::Reports().empty());
}

TEST_F(CheckFirstTouchTest, TheFirstTouchStartsTheRunAndLowersTheKnifeInTheSameFrame) {
    world.Step();
    // What a LevelStart listener finds: the knife already going down, no report sent yet.
    bool volumeOnAtStart = false;
    // A count that cannot come from this run, so the 0 expected below also proves that the
    // listener was called.
    size_t reportsAtStart = 99;
    // The values are captured inside the event because the order matters: the knife's volume is
    // already on, LevelStart goes out, and the report follows. After the frame the three could not
    // be told apart.
    TweenExt::Add(&log, LevelStart, [&] {
        volumeOnAtStart = rig.VolumeOn();
        reportsAtStart = engine::Analytics::Reports().size();
    });
    run_test::Press(world);
    EXPECT_TRUE(rig.controller->enabled());
    EXPECT_FALSE(rig.firstTouch->enabled());
    EXPECT_TRUE(rig.VolumeOn());
    EXPECT_LT(rig.KnifePosition().y, 1.5f);
    EXPECT_EQ(log.Count("LevelStart"), 1);
    EXPECT_TRUE(volumeOnAtStart);
    EXPECT_EQ(reportsAtStart, 0u);
    ASSERT_EQ(engine::Analytics::Reports().size(), 1u);
    EXPECT_EQ(engine::Analytics::Reports()[0].event, "game_started");
    EXPECT_FALSE(engine::Analytics::Reports()[0].score.has_value());
}

TEST_F(CheckFirstTouchTest, LaterTouchesNeverStartTheRunAgain) {
    run_test::Press(world);
    // Three more presses, each after a release, so that they count as new touches and not as one
    // held down.
    for (int i = 0; i < 3; ++i) {
        run_test::Release(world);
        run_test::Press(world);
    }
    EXPECT_EQ(log.Count("LevelStart"), 1);
    EXPECT_EQ(engine::Analytics::Reports().size(), 1u);
    EXPECT_TRUE(rig.VolumeOn());  // the controller has the touches now
}

TEST_F(CheckFirstTouchTest, APressOnAButtonIsTheButtonsAndTheNextPressElsewhereStartsTheRun) {
    // A settings toggle on the start screen: pressing it must not send the knife off.
    constexpr glm::vec2 kToggle{900, 1800};
    engine::GameObject& canvas = world.Create("Canvas");
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::UiEventSystem>();
    engine::Image& pill = engine::MakeElement<engine::Image>("Sound", &canvas, kToggle, {300, 120});
    int clicks = 0;
    pill.gameObject().AddComponent<engine::Button>().onClick.AddListener([&] { ++clicks; });
    world.Step();

    world.Tap(kToggle);
    world.Step(5);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(rig.controller->enabled());
    EXPECT_FALSE(rig.VolumeOn());
    EXPECT_EQ(log.Count("LevelStart"), 0);
    EXPECT_TRUE(engine::Analytics::Reports().empty());

    // Well clear of the toggle, which is 120 high and placed at y = 1800. The click count staying
    // at 1 confirms that the button did not get this press.
    world.Down({540, 900});
    world.Step();
    EXPECT_EQ(log.Count("LevelStart"), 1);
    EXPECT_TRUE(rig.VolumeOn());
    EXPECT_EQ(clicks, 1);
}

}  // namespace
