#include "game/flow/level_trigger.h"

#include <gtest/gtest.h>

#include "core/tween_ext.h"
#include "game/knife/player_movement.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "tests/support/test_world.h"

namespace {

// The player moved by the test alone.
PlayerMovement& Still(PlayerMovement& movement) {
    movement.SetEnabled(false);
    return movement;
}

class LevelTriggerTest : public ::testing::Test {
  protected:
    /// A trigger 20 units down the track, counting what it runs; it wakes at the next frame.
    LevelTrigger& Make(TriggerWhen when, bool once) {
        engine::GameObject& go = world.Create("Trigger");
        go.SetActive(false);  // its settings in place before it wakes, as content sets them
        go.transform().SetPosition({3.0f, 0.0f, 20.0f});
        auto& trigger = go.AddComponent<LevelTrigger>();
        trigger.when = when;
        trigger.once = once;
        trigger.event = LevelComplete;
        trigger.distance = 5.0f;
        trigger.actions.AddListener([this] { ++runs; });
        go.SetActive(true);
        return trigger;
    }
    void PlayerAt(float z) { player.transform().SetPosition({0.0f, 0.0f, z}); }

    engine::TestWorld world;
    engine::GameObject& player = world.Create("Player");
    PlayerMovement& movement = Still(player.AddComponent<PlayerMovement>());
    int runs = 0;
};

TEST_F(LevelTriggerTest, AStartTriggerRunsOnItsFirstFrameOnly) {
    Make(TriggerWhen::Start, true);
    EXPECT_EQ(runs, 0);
    world.Step(3);
    EXPECT_EQ(runs, 1);
}

TEST_F(LevelTriggerTest, AnEventTriggerRunsOnItsEventOnceOrEveryTime) {
    for (const bool once : {true, false}) {
        SCOPED_TRACE(once);
        runs = 0;
        auto& trigger = Make(TriggerWhen::Event, once);
        TweenExt::dispatch(nullptr, LevelFail);  // another event
        EXPECT_EQ(runs, 0);
        TweenExt::dispatch(nullptr, LevelComplete);
        TweenExt::dispatch(nullptr, LevelComplete);
        EXPECT_EQ(runs, once ? 1 : 2);
        engine::DestroyImmediate(trigger.gameObject());
    }
}

TEST_F(LevelTriggerTest, APlayerNearTriggerRunsAsThePlayerComesWithinItsDistanceAlongTheTrack) {
    for (const bool once : {true, false}) {
        SCOPED_TRACE(once);
        runs = 0;
        PlayerAt(0.0f);
        auto& trigger = Make(TriggerWhen::PlayerNear, once);
        world.Step();
        PlayerAt(14.9f);
        world.Step();
        EXPECT_EQ(runs, 0);
        PlayerAt(15.1f);  // 4.9 short of it along z, whatever the sideways gap
        world.Step();
        EXPECT_EQ(runs, 1);
        PlayerAt(20.0f);
        world.Step();
        EXPECT_EQ(runs, 1);  // still near: no second run
        PlayerAt(40.0f);
        world.Step();
        PlayerAt(22.0f);  // back again
        world.Step();
        EXPECT_EQ(runs, once ? 1 : 2);
        engine::DestroyImmediate(trigger.gameObject());
    }
}

}  // namespace
