/*
 * Tests the TweenDescr handle: what its setters store, what its readers report and how both act on
 * a tween that is running or has ended. Tests start a tween through Tweens, adjust it through the
 * handle, then step the engine with Run and compare the collected values or callbacks. Time is
 * counted in frames of 1/60 s, so a duration of 0.5 s means 30 updates. Loop settings and curve
 * parameters are covered by tables.
 */
#include "platform/tween/tween_descr.h"

#include <any>
#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/scene/transform.h"
#include "platform/tween/tweens.h"
#include "tests/platform/tween/tween_test_support.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using tween_test::kFrame;

class TweenDescrTest : public tween_test::TweenFixture {
  protected:
    // Serves as the target where a test does not care about object lifetime.
    Object* owner = TweenEngine::SharedOwner();
};

TEST_F(TweenDescrTest, AnEndedTweensHandleReadsEmptyAndItsSettersThrow) {
    TweenDescr none;
    TweenDescr t = Tweens::DelayedCall(owner, 0.0f, [] {});
    EXPECT_EQ(none.id(), -1);
    EXPECT_FALSE(none);
    EXPECT_TRUE(t);
    Run(1);
    EXPECT_FALSE(t);
    // The handle keeps its id after the tween has ended, so a valid id alone does not mean that
    // the tween is alive; the bool conversion tells.
    EXPECT_GE(t.id(), 0);
    // A handle that never had a tween and one whose tween has ended must behave alike: setters and
    // readers throw, while Cancel stays harmless so that cleanup code can call it without asking
    // first.
    for (const TweenDescr& empty : {none, t}) {
        EXPECT_THROW(empty.setTime(1.0f), NullReferenceError);
        EXPECT_THROW(empty.setOnComplete([] {}), NullReferenceError);
        EXPECT_THROW(empty.ApplyNow(), NullReferenceError);
        EXPECT_THROW((void)empty.passed(), NullReferenceError);
        EXPECT_NO_THROW(empty.Cancel());
    }
}

struct LoopCase {
    friend void PrintTo(const LoopCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    // Takes a fresh tween and returns the handle after the loop setters under test, which lets one
    // test body serve all the rows.
    std::function<TweenDescr(TweenDescr)> set;
    LoopKind kind;
    int count;
};

class TweenDescrLoopTest : public TweenDescrTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenDescrLoopTest, LoopSettersCountPeriodsOrHalfSwings) {
    const LoopCase& c = GetParam();
    TweenDescr t = c.set(Tweens::Value(owner, 0.0f, 1.0f, 1.0f));
    EXPECT_EQ(t.loopKind(), c.kind);
    EXPECT_EQ(t.loopCount(), c.count);
}

// Ping-pong loops are stored as half-swings, so setLoopPingPong(2) reads back as 4. setRepeat
// stores its number as given, so on a ping-pong 3 means three half-swings and the tween ends at
// its far side. Endless loops read back as -1 whatever negative number was passed.
INSTANTIATE_TEST_SUITE_P(
    Loops, TweenDescrLoopTest,
    ::testing::Values(
        LoopCase{"Default", [](TweenDescr t) { return t; }, LoopKind::Once, 1},
        LoopCase{"RepeatThree", [](TweenDescr t) { return t.setRepeat(3); }, LoopKind::Clamp, 3},
        LoopCase{"RepeatZeroIsOnePeriod", [](TweenDescr t) { return t.setRepeat(0); }, LoopKind::Clamp, 1},
        LoopCase{"RepeatNegativeIsEndless", [](TweenDescr t) { return t.setLoopClamp(-3); }, LoopKind::Clamp,
                 -1},
        LoopCase{"PingPongLoopIsTwoHalfSwings", [](TweenDescr t) { return t.setLoopPingPong(2); },
                 LoopKind::PingPong, 4},
        LoopCase{"PingPongZeroIsEndless", [](TweenDescr t) { return t.setLoopPingPong(0); },
                 LoopKind::PingPong, -1},
        LoopCase{"RepeatKeepsAPingPong", [](TweenDescr t) { return t.setLoopPingPong().setRepeat(3); },
                 LoopKind::PingPong, 3},
        LoopCase{"OnceUndoesLoops", [](TweenDescr t) { return t.setRepeat(5).setLoopOnce(); }, LoopKind::Once,
                 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenDescrTest, ADelaySetOnAMovingTweenHoldsItStillThatLongThenItGoesOn) {
    std::vector<float> values;
    int starts = 0;
    TweenDescr t =
        Tweens::Value(owner, 0.0f, 1.0f, 1.0f).setOnStart([&] { ++starts; }).setOnUpdate([&](float v) {
            values.push_back(v);
        });
    Run(30);  // half way
    ASSERT_EQ(values.size(), 30u);
    // The hold lasts 15 frames: 14 silent ones, then the one in which it runs out.
    t.setDelay(0.25f);
    EXPECT_NEAR(t.delay(), 0.25f, 1e-6f);
    Run(14);  // held: no update callback, no movement
    EXPECT_EQ(values.size(), 30u);
    EXPECT_NEAR(t.passed(), 0.5f, 1e-4f);
    Run(1);  // the hold runs out in this frame, which moves the tween by what is left of it: nothing
    ASSERT_EQ(values.size(), 31u);
    EXPECT_NEAR(values.back(), 0.5f, 1e-4f);
    EXPECT_EQ(t.delay(), 0.0f);
    Run(1);
    ASSERT_EQ(values.size(), 32u);
    EXPECT_NEAR(values.back(), 0.5f + kFrame, 1e-4f);
    // The later delay must not make the start callback run a second time.
    EXPECT_EQ(starts, 1);
}

struct CurveCase {
    friend void PrintTo(const CurveCase& c, std::ostream* os) { *os << EaseName(c.ease); }
    Ease ease;
    float overshoot, period;
};

class TweenDescrCurveTest : public TweenDescrTest, public ::testing::WithParamInterface<CurveCase> {};

TEST_P(TweenDescrCurveTest, TheCurvesParametersSetOnTheTweenShapeItsValues) {
    const CurveCase& c = GetParam();
    std::vector<float> values;
    TweenDescr t = Tweens::Value(owner, 0.0f, 10.0f, 1.0f)
                       .setEase(c.ease)
                       .setOvershoot(c.overshoot)
                       .setPeriod(c.period)
                       .setOnUpdate([&](float v) { values.push_back(v); });
    EXPECT_EQ(t.overshoot(), c.overshoot);
    EXPECT_EQ(t.period(), c.period);
    // Stops one frame short of the 60 that the tween lasts, so the values come from the curve and
    // not from the final snap to the end.
    Run(59);
    ASSERT_EQ(values.size(), 59u);
    for (int frame : {6, 21, 40, 59}) {
        // Frame n is stored at index n − 1 and was taken at n/60 s, because the tween has already
        // advanced when its first callback runs.
        const float at = frame * kFrame;
        EXPECT_NEAR(values[frame - 1], 10.0f * EaseCurve(c.ease, at, c.overshoot, c.period), 1e-3f) << frame;
        // Guards the check above: if these parameters gave the same value as the defaults, a tween
        // that ignored them would pass too.
        EXPECT_NE(values[frame - 1], 10.0f * EaseCurve(c.ease, at)) << "the defaults, not the tween's own";
    }
}

INSTANTIATE_TEST_SUITE_P(Curves, TweenDescrCurveTest,
                         ::testing::Values(CurveCase{Ease::OutBack, 2.5f, 0.3f},
                                           CurveCase{Ease::InOutBack, 3.0f, 0.3f},
                                           CurveCase{Ease::OutElastic, 1.0f, 0.7f},
                                           CurveCase{Ease::InElastic, 2.0f, 0.5f}),
                         [](const auto& info) { return std::string(EaseName(info.param.ease)); });

TEST_F(TweenDescrTest, ApplyNowShowsTheCurrentStateAtOnceAndNeverCompletes) {
    Transform t;
    bool completed = false;
    TweenDescr move =
        Tweens::MoveLocal(&t, glm::vec3(4.0f, 0.0f, 0.0f), 2.0f).setOnComplete([&] { completed = true; });
    move.GoToRatio(0.5f);
    // Half of the 2 s duration. GoToRatio has already moved the transform, with no engine update
    // in between.
    EXPECT_FLOAT_EQ(move.passed(), 1.0f);
    EXPECT_EQ(t.localPosition(), glm::vec3(2.0f, 0.0f, 0.0f));
    move.GoToRatio(1.0f);
    EXPECT_EQ(t.localPosition(), glm::vec3(4.0f, 0.0f, 0.0f));
    EXPECT_FALSE(completed);
    EXPECT_TRUE(move);
    // Passed time stands at the full duration, but completion is left to the engine, so the
    // callback waits for this update.
    Run(1);
    EXPECT_TRUE(completed);
}

TEST_F(TweenDescrTest, ApplyNowRunsTheUpdateCallbackWithTheValueAtThePassedTime) {
    std::vector<float> values;
    TweenDescr t =
        Tweens::Value(owner, 10.0f, 20.0f, 1.0f).setOnUpdate([&](float v) { values.push_back(v); });
    t.ApplyNow();
    // A quarter of the way from 10 to 20 gives 12.5. ApplyNow delivers one callback per call and
    // does not advance the time.
    t.setPassed(0.25f).ApplyNow();
    EXPECT_THAT(values, ElementsAre(10.0f, 12.5f));
}

TEST_F(TweenDescrTest, SwapFromToRunsTheTweenBackwards) {
    Transform t;
    t.SetLocalPosition({1.0f, 0.0f, 0.0f});
    TweenDescr move = Tweens::MoveLocalX(&t, 3.0f, 0.5f).SwapFromTo();
    EXPECT_EQ(move.from().x, 3.0f);
    EXPECT_EQ(move.to().x, 1.0f);
    // Half of the 30 frames, so x is midway between the swapped ends 3 and 1.
    Run(15);
    EXPECT_NEAR(t.localPosition().x, 2.0f, 1e-4f);
    Run(15);
    EXPECT_EQ(t.localPosition().x, 1.0f);
}

TEST_F(TweenDescrTest, ParameterObjectsReachTheirCallbacks) {
    std::vector<std::string> calls;
    // A duration of 0.05 s is three frames. The third delivers the last update first and the
    // completion after it, which is the order expected below.
    Tweens::Value(owner, 0.0f, 1.0f, 0.05f)
        .setOnUpdateParam(std::string("bar"))
        .setOnUpdate(
            [&](float, const std::any& p) { calls.push_back("update " + std::any_cast<std::string>(p)); })
        .setOnCompleteParam(7)
        .setOnComplete(
            [&](const std::any& p) { calls.push_back("done " + std::to_string(std::any_cast<int>(p))); });
    // An unset parameter arrives empty; with both completion forms set, the one without arguments runs.
    Tweens::DelayedCall(owner, 0.05f,
                        [&](const std::any& p) { calls.push_back(p.has_value() ? "full" : "empty"); });
    // The callback given to DelayedCall is the completion form without arguments, so it wins over
    // the form with a parameter that is added here.
    Tweens::DelayedCall(owner, 0.05f, [&] { calls.push_back("plain"); }).setOnComplete([&](const std::any&) {
        calls.push_back("with param");
    });
    Run(3);
    EXPECT_THAT(calls, ElementsAre("update bar", "update bar", "update bar", "done 7", "empty", "plain"));
}

TEST_F(TweenDescrTest, TheDescriptorCanBeItsOwnUpdateParameter) {
    std::vector<float> passed;
    TweenDescr t = Tweens::Value(owner, 0.0f, 1.0f, 1.0f);
    // The parameter holds a TweenDescr, so the callback can cast it back and read the live state.
    // By the second update passed() has reached 2/60 s.
    t.setOnUpdateParam(t).setOnUpdate(
        [&](float, const std::any& self) { passed.push_back(std::any_cast<TweenDescr>(self).passed()); });
    Run(2);
    ASSERT_EQ(passed.size(), 2u);
    EXPECT_NEAR(passed[1], 2.0f / 60.0f, 1e-6f);
}

TEST_F(TweenDescrTest, OnCompleteOnRepeatCallsBackAtEveryPeriodEnd) {
    std::vector<int> calls;
    Tweens::Value(owner, 0.0f, 1.0f, 0.05f).setRepeat(3).setOnCompleteOnRepeat(true).setOnComplete([&] {
        calls.push_back(update);
    });
    // Without the per-period option this tween reports once, after three periods of three frames.
    // The minus sign tells its entry from the first tween's, which comes earlier in update 9
    // because that tween was created first.
    Tweens::Value(owner, 0.0f, 1.0f, 0.05f).setRepeat(3).setOnComplete([&] { calls.push_back(-update); });
    Run(12);
    EXPECT_THAT(calls, ElementsAre(3, 6, 9, -9));
}

TEST_F(TweenDescrTest, SetTargetMovesTheTweensLifeOntoAnotherObject) {
    bool completed = false;
    auto first = std::make_unique<Transform>();
    Transform second;
    TweenDescr t = Tweens::Value(owner, 0.0f, 1.0f, 0.5f).setOnComplete([&] { completed = true; });
    t.setTarget(first.get());
    EXPECT_EQ(t.target().Get(), first.get());
    t.setTarget(&second);
    // The tween no longer follows this object, so destroying it must not end the tween before its
    // 30 frames are over.
    first.reset();
    Run(30);
    EXPECT_TRUE(completed);

    tween_test::Named notATransform;
    TweenDescr move = Tweens::MoveX(&second, 1.0f, 1.0f);
    // A move writes to a Transform, so a target of another type is rejected at the call, as is
    // null.
    EXPECT_THROW(move.setTarget(&notATransform), std::invalid_argument);
    EXPECT_THROW(move.setTarget(nullptr), NullReferenceError);
}

}  // namespace
}  // namespace engine
