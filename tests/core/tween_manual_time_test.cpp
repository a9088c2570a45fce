/*
 * Covers the component that drives stop-motion tweens: LazyInit creates a single instance on its
 * own root object, it outlives a scene load, and a duplicate gives way to it. The last test runs a
 * tween handed to UseStopMotion and records the values it shows, which must advance in even jumps
 * rather than frame by frame.
 */
#include "core/tween_manual_time.h"

#include <vector>

#include <gtest/gtest.h>

#include "core/tween_ext.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/tween/tween_engine.h"
#include "tests/core/core_test_support.h"
#include "tests/support/test_world.h"

namespace {

class TweenManualTimeTest : public ::testing::Test {
  protected:
    engine::TestWorld world;
};

TEST_F(TweenManualTimeTest, LazyInitMakesOnePersistentStepper) {
    TweenManualTime::LazyInit();
    TweenManualTime::LazyInit();
    int steppers = 0;
    // Counting over the root objects catches a second stepper that the static instance pointer
    // alone would not reveal.
    for (engine::GameObject* root : world.world().RootObjects())
        if (root->GetComponent<TweenManualTime>() != nullptr) ++steppers;
    EXPECT_EQ(steppers, 1);
    ASSERT_TRUE(TweenManualTime::instance);
    EXPECT_EQ(TweenManualTime::instance->gameObject().name, "~TweenManualTime");
    // The requested scene is empty and the switch happens during the next step, so whatever is
    // still alive afterwards was carried over.
    world.world().RequestSceneLoad([] {}, 1, "Next");
    world.Step();
    EXPECT_TRUE(TweenManualTime::instance);
}

TEST_F(TweenManualTimeTest, ASecondStepperRemovesItselfButKeepsItsObject) {
    TweenManualTime::LazyInit();
    engine::GameObject& extra = world.Create("extra");
    extra.AddComponent<TweenManualTime>();
    // The duplicate is gone only after a step, and only the component goes: the object named extra
    // must still be there to be asked.
    world.Step();
    EXPECT_EQ(extra.GetComponent<TweenManualTime>(), nullptr);
    EXPECT_NE(TweenManualTime::instance.Get(), nullptr);
}

TEST_F(TweenManualTimeTest, StopMotionTweensJumpByTheStepAboutTenTimesASecond) {
    core_test::Owner& owner = world.Create().AddComponent<core_test::Owner>();
    std::vector<float> values;
    bool done = false;
    TweenExt::UseStopMotion(TweenExt::Tween(&owner, 0.0f, 1.0f)
                                .setTime(1.0f)
                                .setOnUpdate([&](float v) {
                                    // Between two jumps several frames may report the same value,
                                    // so repeats are dropped and each entry stands for one visible
                                    // jump.
                                    if (values.empty() || values.back() != v) values.push_back(v);
                                })
                                .setOnComplete([&] { done = true; }));
    // The run is bracketed, not pinned to 1.0 s: unfinished at 0.9 s, finished by 1.2 s, which
    // leaves room for the coarse ticks.
    world.StepSeconds(0.9);
    EXPECT_FALSE(done);
    world.StepSeconds(0.3);
    EXPECT_TRUE(done);
    // Ten visible jumps of 0.1 each, not a smooth run.
    ASSERT_GE(values.size(), 10u);
    for (size_t i = 1; i < values.size(); ++i)
        EXPECT_NEAR(values[i] - values[i - 1], 0.1f, 1e-4f) << i;
}

}  // namespace
