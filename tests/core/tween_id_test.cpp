/*
 * Exercises the value handle that refers to a tween by its id: what it answers while empty, during
 * a start delay, after a cancel and once the tween is over. Tweens are built with TweenExt and
 * bound to a handle by setTweenId, then the test world is stepped and the handle, or the value the
 * tween drives, is read. Plain tweens need an owner, so those tests first add an Owner component
 * to a new object.
 */
#include "core/tween_id.h"

#include <gtest/gtest.h>

#include "core/tween_ext.h"
#include "platform/scene/game_object.h"
#include "platform/tween/tweens.h"
#include "tests/core/core_test_support.h"
#include "tests/support/test_world.h"

namespace {

using core_test::Owner;

class TweenIDTest : public ::testing::Test {
  protected:
    engine::TestWorld world;
};

TEST_F(TweenIDTest, ADefaultHandleHoldsNothingAndIgnoresEveryCall) {
    TweenID handle;
    EXPECT_FALSE(handle.ID.has_value());
    EXPECT_FALSE(handle.isTweening());
    EXPECT_TRUE(handle.isNotTweening());
    EXPECT_FALSE(handle.tween());
    EXPECT_FALSE(handle.UpdateRatio(0.5f));
    handle.Cancel();
    handle.SkipToEnd();
    // An empty handle converts to the sentinel id, so code that stores plain ints can still tell
    // that there is no tween.
    EXPECT_EQ(static_cast<int>(handle), TweenID::NULL_TWEEN_ID);
}

TEST_F(TweenIDTest, RunsThroughTheDelayAndStopsAtCompletionOrCancel) {
    Owner& owner = world.Create().AddComponent<Owner>();
    TweenID delayed, cancelled;
    // The 0.5 s delay runs before the 0.5 s timer, so this one ends about 1.0 s in: still waiting
    // at 0.25 s, over at 1.25 s.
    TweenExt::setTweenId(TweenExt::After(&owner, 0.5f, [] {}).setDelay(0.5f), delayed);
    TweenExt::setTweenId(TweenExt::After(&owner, 0.5f, [] {}), cancelled);
    world.StepSeconds(0.25);
    EXPECT_TRUE(delayed.isTweening());  // still in its delay
    cancelled.Cancel();
    EXPECT_FALSE(cancelled.isTweening());
    EXPECT_FALSE(cancelled.tween());
    EXPECT_TRUE(cancelled.ID.has_value());  // the handle keeps its id
    world.StepSeconds(1.0);
    EXPECT_FALSE(delayed.isTweening());
}

TEST_F(TweenIDTest, UpdateRatioMovesARunningTween) {
    Owner& owner = world.Create().AddComponent<Owner>();
    float shown = 0.0f;
    TweenID handle;
    TweenExt::setTweenId(
        TweenExt::Tween(&owner, 0.0f, 8.0f).setTime(2.0f).setOnUpdate([&](float v) { shown = v; }), handle);
    // The new ratio reaches the update callback at once, with no world step: a quarter of the way
    // from 0 to 8 is 2.
    ASSERT_TRUE(handle.UpdateRatio(0.25f));
    EXPECT_FLOAT_EQ(shown, 2.0f);
}

TEST_F(TweenIDTest, SkipToEndLeavesTheFinalPoseWithoutCompletion) {
    struct Case {
        const char* name;
        bool pingPong;
        float expectedZ;
    };
    // The knife starts at z 3 and moves by -1. A single run therefore ends at 2, while a ping-pong
    // ends where it began, at 3.
    for (const Case c : {Case{"once", false, 2.0f}, Case{"back and forth", true, 3.0f}}) {
        world.Restart();
        engine::GameObject& knife = world.Create("knife");
        const glm::vec3 p = knife.transform().localPosition();
        knife.transform().SetLocalPosition({p.x, p.y, 3.0f});
        int completions = 0;
        TweenID handle;
        engine::TweenDescr move =
            TweenExt::MoveLocalByZ(&knife, -1.0f, 1.0f).setOnComplete([&] { ++completions; });
        if (c.pingPong) move.setLoopPingPong(1);
        TweenExt::setTweenId(move, handle);
        world.StepSeconds(0.4);
        handle.SkipToEnd();
        EXPECT_FLOAT_EQ(knife.transform().localPosition().z, c.expectedZ) << c.name;
        EXPECT_FALSE(handle.isTweening()) << c.name;
        // Stepping to 2.4 s outlasts even the there-and-back run, so a tween that was still alive
        // would have completed or moved the knife by now.
        world.StepSeconds(2.0);
        EXPECT_EQ(completions, 0) << c.name;
        EXPECT_FLOAT_EQ(knife.transform().localPosition().z, c.expectedZ) << c.name;
    }
}

TEST_F(TweenIDTest, ConvertsToAndFromPlainIds) {
    TweenID handle = 42;
    EXPECT_EQ(handle.ID, 42);
    EXPECT_EQ(static_cast<int>(handle), 42);
    EXPECT_FALSE(handle.isTweening());  // no tween ever had that id in this run... or it has ended
}

}  // namespace
