// Sections: timers at period boundaries; the blink and the countdown; ping-pong and its run-out;
// shake; delay and running state; targets and owners; clocks (scaled, unscaled, manual); callbacks,
// guarded and re-entrant; update order.
#include "platform/tween/tween_engine.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/base/log.h"
#include "platform/scene/transform.h"
#include "platform/tween/tweens.h"
#include "tests/platform/tween/tween_test_support.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using tween_test::kFrame;
using tween_test::Named;

class TweenEngineTest : public tween_test::TweenFixture {
  protected:
    // Shadowed by a local owner in the tests that destroy one; here it is the target that outlives
    // the tweens.
    Object* owner = TweenEngine::SharedOwner();
};

// ---- Timers at period boundaries (1/60 s steps; the first update is update 1) ----

struct TimerCase {
    friend void PrintTo(const TimerCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    float seconds;
    int repeat;                    // 1: a plain timer
    std::vector<int> completions;  // updates in which the callback runs, over 200 updates
};

class TweenEngineTimerTest : public TweenEngineTest, public ::testing::WithParamInterface<TimerCase> {};

TEST_P(TweenEngineTimerTest, CallsBackInTheFirstUpdateAtOrAfterEachPeriodEnd) {
    const TimerCase& c = GetParam();
    std::vector<int> calls;
    TweenDescr timer = Tweens::DelayedCall(owner, c.seconds, [&] { calls.push_back(update); });
    // A count of 1 leaves the timer untouched, so the plain, never looped form is tested as well.
    if (c.repeat != 1) timer.setRepeat(c.repeat);
    Run(200);
    // Compares only as many calls as the row lists. The min keeps the range inside the vector when
    // too few calls came, so that case fails as a mismatch instead of reading past the end.
    EXPECT_THAT(std::vector<int>(calls.begin(), calls.begin() + std::min(calls.size(), c.completions.size())),
                ElementsAreArray(c.completions));
    // A count of 0 also ends, after one period. These rows must list every call, whereas an
    // endless timer has to be still running after 200 updates.
    if (c.repeat >= 0) {
        EXPECT_EQ(calls.size(), c.completions.size());
        EXPECT_FALSE(TweenEngine::IsTweening(timer.id()));
    } else {
        EXPECT_TRUE(TweenEngine::IsTweening(timer.id()));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Timelines, TweenEngineTimerTest,
    ::testing::Values(TimerCase{"OneSecond", 1.0f, 1, {60}},
                      TimerCase{"EndlessHalfSecond", 0.5f, -1, {30, 60, 90, 120, 150, 180}},
                      TimerCase{"ThreeQuarterSeconds", 0.25f, 3, {15, 30, 45}},
                      // 0.11 s is not a whole number of frames: the overshoot of each period carries into
                      // the next, so the third call comes at 0.33 s (update 20), not 3 × 7 updates.
                      TimerCase{"PeriodsOffTheFrameGrid", 0.11f, 3, {7, 14, 20}},
                      TimerCase{"RepeatZeroIsOnce", 0.5f, 0, {30}},
                      TimerCase{"NoDelayCallsInTheFirstUpdate", 0.0f, 1, {1}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- The blink: a phase timer that flips at its start and at each period end, and a completion
// timer of the whole length that lands in the same update as the last flip ----

struct BlinkCase {
    friend void PrintTo(const BlinkCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    int times;
    std::vector<int> flips;  // over 40 updates
    int doneUpdate;
};

class TweenEngineBlinkTest : public TweenEngineTest, public ::testing::WithParamInterface<BlinkCase> {};

TEST_P(TweenEngineBlinkTest, FlipsAtStartAndEveryPeriodAndCompletesWithTheLastFlip) {
    const BlinkCase& c = GetParam();
    const float d = 0.1f;  // 6 updates
    // The flip at the start comes on top of the period ends, so an even total of 2 × times flips
    // needs one period less. For times = 2 that is 3 periods with flips in updates 1, 6, 12 and
    // 18; for times = 0 it is −1, which setRepeat takes as endless.
    const int phases = 2 * c.times - 1;
    std::vector<int> flips;
    int done = 0;
    const auto flip = [&] { flips.push_back(update); };
    // The second setRepeat replaces the first, so a timer made endless can still be given a finite
    // count.
    Tweens::DelayedCall(owner, d, flip).setRepeat(-1).setRepeat(phases).setOnStart(flip);
    // One long timer has to land in the same update as the last of several short periods, so the
    // carried remainders must not push either of them a frame off: 0.1 × 3 s and three periods of
    // 0.1 s both end in update 18.
    Tweens::DelayedCall(owner, d * static_cast<float>(phases), [&] { done = update; });
    Run(40);
    EXPECT_THAT(flips, ElementsAreArray(c.flips));
    EXPECT_EQ(done, c.doneUpdate);
}

INSTANTIATE_TEST_SUITE_P(
    Timelines, TweenEngineBlinkTest,
    ::testing::Values(BlinkCase{"Twice", 2, {1, 6, 12, 18}, 18}, BlinkCase{"Once", 1, {1, 6}, 6},
                      // A negative count never ends; the zero-length completion runs at once.
                      BlinkCase{"Never", 0, {1, 6, 12, 18, 24, 30, 36}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenEngineTest, CountdownRestartsItselfFromItsOwnCallback) {
    // Strings at the start and after each second; the last one schedules the clearing, replacing
    // (cancelling) the step timer from inside that timer's own completion.
    const int strings = 3;
    int index = 0;
    std::vector<int> shown;
    int cleared = 0;
    int stepTimer = -1;
    // Runs both as start callback and at each period end. Index goes 0 to 1 in update 1, to 2 in
    // update 60 and to 3 in update 120, where the clearing timer is made; that one fires 60
    // updates later, in 180.
    std::function<void()> next = [&] {
        if (index >= strings) return;
        shown.push_back(update);
        if (++index == strings) {
            TweenDescr clear = Tweens::DelayedCall(owner, 1.0f, [&] { cleared = update; });
            // The step timer still has its third period to go. Without this it would run on beside
            // the clearing timer until update 180.
            TweenEngine::Cancel(stepTimer);
            // From here on the handle names the clearing timer, so whoever cancels stepTimer would
            // stop the clearing as well.
            stepTimer = clear.id();
        }
    };
    stepTimer = Tweens::DelayedCall(owner, 1.0f, next).setOnStart(next).setRepeat(strings).id();
    Run(250);
    EXPECT_THAT(shown, ElementsAre(1, 60, 120));
    EXPECT_EQ(cleared, 180);
    EXPECT_EQ(TweenEngine::RunningCount(), 0);
}

// ---- Ping-pong ----

TEST_F(TweenEngineTest, PingPongWithOneLoopEndsAtItsStartAfterTwoHalfSwings) {
    for (Ease ease : {Ease::Linear, Ease::OutSine}) {
        SCOPED_TRACE(EaseName(ease));
        float value = -1.0f;
        int completed = 0;
        TweenDescr t = Tweens::Value(owner, 2.0f, 3.0f, 0.1f)
                           .setEase(ease)
                           .setLoopPingPong(1)
                           .setOnUpdate([&](float v) { value = v; })
                           .setOnComplete([&] { completed = update; });
        // The update counter runs on across both eases, so the completion is checked relative to
        // this value.
        const int begin = update;
        Run(6);
        EXPECT_NEAR(value, 3.0f, 1e-4f);
        // The direction has already turned in the update that reaches the far end, before any
        // movement back.
        EXPECT_EQ(t.direction(), -1);
        Run(6);
        EXPECT_EQ(value, 2.0f);
        EXPECT_EQ(completed, begin + 12);
        EXPECT_FALSE(t);
    }
}

TEST_F(TweenEngineTest, RatiosOfAPingPongRunAlongFromToToWhicheverWayItSwings) {
    float value = -1.0f;
    TweenDescr t =
        Tweens::Value(owner, 0.0f, 1.0f, 0.5f).setLoopPingPong(1).setOnUpdate([&](float v) { value = v; });
    // 30 updates out and 15 back. passed() counts within the current half-swing, so it reads 0.25
    // s and not 0.75 s.
    Run(45);  // half-way back
    EXPECT_EQ(t.direction(), -1);
    EXPECT_NEAR(t.passed(), 0.25f, 1e-5f);
    EXPECT_NEAR(value, 0.5f, 1e-5f);
    // If ratios followed the swing, ratio 0 on the way back would give the far end, 1. They are
    // measured from "from" to "to" instead, whatever the direction.
    t.GoToRatio(0.0f);
    EXPECT_EQ(value, 0.0f);  // a ping-pong skipped to ratio 0 rests at its start
    t.GoToRatio(1.0f);
    EXPECT_EQ(value, 1.0f);
}

struct RunOutCase {
    friend void PrintTo(const RunOutCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    int setAt;        // update after which the bob is told to run out
    int stopsAt;      // update in which it completes
    float stopValue;  // 0: at rest, 1: at the far end
};

class TweenEngineRunOutTest : public TweenEngineTest, public ::testing::WithParamInterface<RunOutCase> {};

// One loop is two half-swings, and the one in progress counts as the first. Set at update 15, the
// swing out ends at 30 and the swing back at 60, at rest. Set at 45, the swing back ends at 60 and
// another swing out at 90, at the far end.
TEST_P(TweenEngineRunOutTest, ChangingAnEndlessPingPongToOneLoopFinishesThisHalfSwingAndOneMore) {
    const RunOutCase& c = GetParam();
    float value = -1.0f;
    int completed = 0;
    TweenDescr bob = Tweens::Value(owner, 0.0f, 1.0f, 0.5f)  // 30 updates per half-swing
                         .setEase(Ease::InOutSine)
                         .setLoopPingPong(0)
                         .setOnUpdate([&](float v) { value = v; })
                         .setOnComplete([&] { completed = update; });
    Run(c.setAt);
    bob.setLoopPingPong(1);
    // Stops one update before the expected end, so that the checks around the next Run(1) pin the
    // completion to a single update.
    Run(c.stopsAt - c.setAt - 1);
    EXPECT_TRUE(bob);
    Run(1);
    EXPECT_EQ(completed, c.stopsAt);
    EXPECT_EQ(value, c.stopValue);
    // Two more half-swings' worth of time, to show that the completion does not come again.
    Run(60);
    EXPECT_EQ(completed, c.stopsAt);
}

INSTANTIATE_TEST_SUITE_P(Bob, TweenEngineRunOutTest,
                         ::testing::Values(RunOutCase{"MovingOutStopsAtRest", 15, 60, 0.0f},
                                           RunOutCase{"MovingBackStopsAtTheFarEnd", 45, 90, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Shake ----

TEST_F(TweenEngineTest, ShakeSwingsBothWaysAndIsBackAtRestAfterEveryBeat) {
    Transform t;
    t.SetLocalPosition({5.0f, 1.0f, 0.0f});
    const float beat = 0.2f;  // 12 updates
    // The end value sets the amplitude: the curve is 1 at a quarter and −1 at three quarters, so x
    // goes to 5.5, then 4.5, then back to 5. With 12 updates per beat those points fall after 3, 9
    // and 12.
    TweenDescr shake = Tweens::MoveLocalX(&t, 5.0f + 0.5f, beat).setEase(Ease::Shake).setRepeat(4);
    for (int b = 0; b < 4; ++b) {
        Run(3);
        EXPECT_NEAR(t.localPosition().x, 5.5f, 1e-3f) << "a quarter into beat " << b;
        Run(6);
        EXPECT_NEAR(t.localPosition().x, 4.5f, 1e-3f) << "three quarters into beat " << b;
        Run(3);
        EXPECT_NEAR(t.localPosition().x, 5.0f, 1e-4f) << "end of beat " << b;
    }
    EXPECT_EQ(t.localPosition().x, 5.0f);
    EXPECT_FALSE(shake);
    EXPECT_EQ(t.localPosition().y, 1.0f);
}

TEST_F(TweenEngineTest, SkippingAShakeToItsEndLeavesItAtRestWithoutCompleting) {
    Transform t;
    bool completed = false;
    TweenDescr shake =
        Tweens::MoveLocalX(&t, 0.3f, 0.06f).setEase(Ease::Shake).setRepeat(4).setOnComplete([&] {
            completed = true;
        });
    // 5/60 s is past the first period of 0.06 s and about 0.023 s into the second, where the shake
    // is away from rest.
    Run(5);
    ASSERT_NE(t.localPosition().x, 0.0f);
    // The end of a shake's period is its rest value, and ApplyNow writes it without completing.
    // This has to come before Cancel, because setters on an ended tween throw.
    shake.setPassed(shake.duration()).ApplyNow();
    shake.Cancel();
    Run(5);
    EXPECT_EQ(t.localPosition().x, 0.0f);
    EXPECT_FALSE(completed);
}

TEST_F(TweenEngineTest, AnEndlessRepeatStartsEveryPeriodFromThePoseItHadWhenItBegan) {
    Transform hand;
    hand.SetLocalPosition({1.0f, 0.0f, 0.0f});
    Tweens::Move(&hand, glm::vec3(3.0f, 0.0f, 0.0f), 0.5f).setRepeat(-1);
    Run(15);
    EXPECT_NEAR(hand.localPosition().x, 2.0f, 1e-4f);
    // The period end of an endless repeat already shows the start of the next period, so x reads 1
    // here and not 3.
    Run(15);
    EXPECT_NEAR(hand.localPosition().x, 1.0f, 1e-4f);                                // jumped back
    // If a new period took its start from the current pose, half-way would be 6.5, the middle of
    // 10 and 3. The expected 2 shows that the original start of 1 is kept.
    hand.SetLocalPosition({10.0f, hand.localPosition().y, hand.localPosition().z});  // somebody else moves it
    Run(15);
    EXPECT_NEAR(hand.localPosition().x, 2.0f, 1e-4f);
}

// ---- Delay and running state ----

TEST_F(TweenEngineTest, AnEndlessTimerKeepsItsBeatForAnHour) {
    // Every period starts its time afresh, so a timer's beat never drifts off its frames.
    std::vector<int> late;
    int calls = 0;
    Tweens::DelayedCall(owner, 0.5f, [&] {
        ++calls;
        // Call n belongs in update 30 × n. Comparing each call, and not just the total, also
        // catches a beat that slips and later recovers.
        if (update != calls * 30) late.push_back(update);
    }).setRepeat(-1);
    Run(60 * 60 * 60);
    EXPECT_EQ(calls, 2 * 60 * 60);
    // The message is built only when the check fails, so late has an element whenever front() is
    // evaluated.
    EXPECT_TRUE(late.empty()) << late.size() << " beats off their frame, the first at update "
                              << late.front();
}

TEST_F(TweenEngineTest, ATweenRunsThroughItsDelayAndTheDelayOvershootCarriesIntoIt) {
    std::vector<float> values;
    int started = 0;
    TweenDescr t = Tweens::Value(owner, 0.0f, 1.0f, 0.1f)
                       .setDelay(0.11f)
                       .setOnStart([&] { started = update; })
                       .setOnUpdate([&](float v) { values.push_back(v); });
    EXPECT_TRUE(TweenEngine::IsTweening(t.id()));
    Run(6);
    // The start callback runs in the first update, while the delay is still counting, and not when
    // the values begin to move.
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(values.empty());
    EXPECT_TRUE(t);
    Run(1);  // 0.1167 s: 0.0067 s past the delay
    ASSERT_EQ(values.size(), 1u);
    // Seven frames are 0.1167 s, so 0.0067 s is left after the delay and the first value is about
    // 0.067. Dropping the remainder would give 0.
    EXPECT_NEAR(values[0], (7 * kFrame - 0.11f) / 0.1f, 1e-4f);
    Run(6);  // 0.2167 s ≥ 0.21 s
    EXPECT_EQ(values.back(), 1.0f);
    EXPECT_FALSE(TweenEngine::IsTweening(t.id()));
}

TEST_F(TweenEngineTest, CancelEndsATweenWithoutItsCompletionAndIgnoresEndedOrNegativeIds) {
    int completions = 0;
    TweenDescr t = Tweens::DelayedCall(owner, 0.1f, [&] { ++completions; });
    // Adds 10 instead of 1, so the total shows which of the two timers completed.
    TweenDescr other = Tweens::DelayedCall(owner, 0.1f, [&] { completions += 10; });
    TweenEngine::Cancel(-1);
    TweenEngine::Cancel(t.id());
    EXPECT_FALSE(TweenEngine::IsTweening(t.id()));
    EXPECT_FALSE(TweenEngine::Descr(t.id()));
    // A second cancel of the same id must do nothing; above all it must not hit the other timer,
    // which still completes below.
    TweenEngine::Cancel(t.id());
    Run(10);
    EXPECT_EQ(completions, 10);
    EXPECT_FALSE(other);
}

TEST_F(TweenEngineTest, IdsAreNeverHandedOutTwiceAndOldIdsStayEnded) {
    // Lives across all the rounds, so an id that comes back after its tween ended, or after the
    // Reset, is caught.
    std::set<int32_t> seen;
    std::vector<TweenDescr> old;
    // Many lives, with a crowd running at once so the id table has to grow under them.
    for (int round = 0; round < 5; ++round) {
        std::vector<TweenDescr> crowd;
        // Durations are 0, 0.05 and 0.1 s, at most 6 updates, so the Run(10) below finishes
        // whatever was not cancelled.
        for (int i = 0; i < 700; ++i)
            crowd.push_back(Tweens::DelayedCall(owner, 0.05f * static_cast<float>(i % 3), [] {}));
        for (const TweenDescr& t : crowd) {
            EXPECT_TRUE(seen.insert(t.id()).second) << "id " << t.id() << " handed out twice";
            EXPECT_TRUE(t);
            EXPECT_GE(t.id(), 0);
        }
        // Ends half of the crowd by cancelling and leaves the rest to complete, so that ids are
        // retired in both ways.
        for (size_t i = 0; i < crowd.size(); i += 2)
            crowd[i].Cancel();
        Run(10);
        for (const TweenDescr& t : crowd)
            old.push_back(t);
        // Two more rounds follow the Reset, and their ids are checked against the earlier ones: a
        // reset must not start the numbering again, or an old handle could point at a new tween.
        if (round == 2) TweenEngine::Reset();
    }
    for (const TweenDescr& t : old) {
        EXPECT_FALSE(TweenEngine::IsTweening(t.id()));
        EXPECT_FALSE(TweenEngine::Descr(t.id()));
    }
    EXPECT_FALSE(TweenEngine::IsTweening(-1));
    EXPECT_EQ(TweenEngine::RunningCount(), 0);
}

// ---- Targets ----

enum class TargetKind { Timer, Value, LocalMove };

const char* KindName(TargetKind kind) {
    switch (kind) {
        case TargetKind::Timer:
            return "Timer";
        case TargetKind::Value:
            return "Value";
        case TargetKind::LocalMove:
            return "LocalMove";
    }
    return "Unknown";
}

void PrintTo(TargetKind kind, std::ostream* os) {
    *os << KindName(kind);
}

class TweenEngineTargetTest : public TweenEngineTest, public ::testing::WithParamInterface<TargetKind> {
  protected:
    // Starts a 0.5 s tween of the kind under test. The move needs a Transform while the other
    // kinds accept an Object, so callers pass the same object in both forms. The completion keeps
    // a reference to completed, which therefore has to outlive the tween.
    TweenDescr Make(Object* target, Transform* transform, bool& completed) {
        const auto done = [&completed] { completed = true; };
        switch (GetParam()) {
            case TargetKind::Timer:
                return Tweens::DelayedCall(target, 0.5f, done);
            case TargetKind::Value:
                return Tweens::Value(target, 0.0f, 1.0f, 0.5f).setOnComplete(done);
            case TargetKind::LocalMove:
                return Tweens::MoveLocal(transform, glm::vec3(1.0f), 0.5f).setOnComplete(done);
        }
        return {};
    }
};

TEST_P(TweenEngineTargetTest, ADestroyedTargetEndsTheTweenSilentlyAtItsNextUpdate) {
    // 0 destroys the target before the tween has ever been updated, 10 while it is running; the
    // tween would need 30 updates to complete.
    for (int destroyAfter : {0, 10}) {
        SCOPED_TRACE(destroyAfter);
        auto target = std::make_unique<Transform>();
        bool completed = false;
        TweenDescr t = Make(target.get(), target.get(), completed);
        Run(destroyAfter);
        target.reset();
        // Nothing tells the engine about the destruction here; the tween is found to be without
        // its target when it is next visited, so the handle still reads as live in between.
        EXPECT_TRUE(t) << "ends at its next update, not at once";
        Run(1);
        EXPECT_FALSE(t);
        Run(60);
        EXPECT_FALSE(completed);
    }
}

TEST_P(TweenEngineTargetTest, ADestroyedOwnerEndsTheTweenSilentlyThoughItsTargetLives) {
    for (int destroyAfter : {0, 10}) {
        SCOPED_TRACE(destroyAfter);
        Transform target;
        auto owner = std::make_unique<Named>("owner");
        bool completed = false;
        int updates = 0;
        TweenDescr t =
            Make(&target, &target, completed).setOwner(owner.get()).setOnUpdate([&] { ++updates; });
        EXPECT_EQ(t.owner().Get(), owner.get());
        Run(destroyAfter);
        const int updatesBefore = updates;
        owner.reset();
        EXPECT_TRUE(t) << "ends at its next update, not at once";
        // The tween still counts as live, but ApplyNow must not run the update callback once the
        // owner is gone. The count compared at the end covers this call as well as the updates.
        t.ApplyNow();
        Run(1);
        EXPECT_FALSE(t);
        Run(60);
        EXPECT_FALSE(completed);
        EXPECT_EQ(updates, updatesBefore) << "no callback after the owner is gone";
    }
}

TEST_P(TweenEngineTargetTest, AnOwnerCanBeDroppedAndADestroyedOneIsRefused) {
    Transform target;
    auto owner = std::make_unique<Named>("owner");
    bool completed = false;
    // A null owner removes the tie, so destroying the former owner on the next line leaves the
    // tween to finish.
    Make(&target, &target, completed).setOwner(owner.get()).setOwner(nullptr);
    owner.reset();
    Run(60);
    EXPECT_TRUE(completed);

    auto dead = std::make_unique<Named>("dead");
    // Taken while the object is alive and used after its destruction. Such a reference is an
    // error, unlike nullptr, which means no owner.
    const Ref<Object> deadRef(dead.get());
    dead.reset();
    TweenDescr other = Make(&target, &target, completed);
    EXPECT_THROW(other.setOwner(deadRef), NullReferenceError);
}

INSTANTIATE_TEST_SUITE_P(Kinds, TweenEngineTargetTest,
                         ::testing::Values(TargetKind::Timer, TargetKind::Value, TargetKind::LocalMove),
                         [](const auto& info) { return std::string(KindName(info.param)); });

TEST_F(TweenEngineTest, ATweenWithoutATargetOrOnTheSharedOwnerNeverDiesOfIt) {
    int completions = 0;
    // A null target is accepted for a timer, which then has no lifetime to follow.
    Tweens::DelayedCall(nullptr, 0.5f, [&] { ++completions; });
    Tweens::DelayedCall(TweenEngine::SharedOwner(), 0.5f, [&] { ++completions; });
    Run(30);
    EXPECT_EQ(completions, 2);
    EXPECT_TRUE(Object::IsAlive(TweenEngine::SharedOwner()->Id()));
}

TEST_F(TweenEngineTest, StartingATweenOnADestroyedTargetThrows) {
    auto target = std::make_unique<Named>();
    Ref<Object> ref(target.get());
    target.reset();
    EXPECT_THROW(Tweens::DelayedCall(ref, 1.0f, [] {}), NullReferenceError);
    // A move has to have something to move, so an empty reference is refused here although a timer
    // takes one.
    EXPECT_THROW(Tweens::Move(Ref<Transform>(), glm::vec3(0.0f), 1.0f), NullReferenceError);
}

// ---- Clocks ----

struct ClockCase {
    friend void PrintTo(const ClockCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    TimeMode mode;
    float scaled, unscaled, manual;
    float expectedPassed;
};

class TweenEngineClockTest : public TweenEngineTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(TweenEngineClockTest, EachTweenAdvancesByItsOwnClock) {
    const ClockCase& c = GetParam();
    // Lasts 10 s so that no row reaches the end; the largest total is 3 × 0.1 s.
    TweenDescr t = Tweens::Value(owner, 0.0f, 1.0f, 10.0f).setTimeMode(c.mode);
    // Set once for three updates: the manual step stays in force until it is changed, and the
    // tween is expected to advance by it each time.
    TweenEngine::SetManualDeltaTime(c.manual);
    // Calls Update directly because the scaled and unscaled steps have to differ, and counts
    // update on by hand.
    for (int i = 0; i < 3; ++i)
        TweenEngine::Update(c.scaled, c.unscaled, ++update);
    EXPECT_NEAR(t.passed(), 3.0f * c.expectedPassed, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, TweenEngineClockTest,
    ::testing::Values(ClockCase{"ScaledStopsWhilePaused", TimeMode::Scaled, 0.0f, kFrame, 0.1f, 0.0f},
                      ClockCase{"ScaledRuns", TimeMode::Scaled, 0.02f, kFrame, 0.1f, 0.02f},
                      ClockCase{"UnscaledRunsWhilePaused", TimeMode::Unscaled, 0.0f, kFrame, 0.1f, kFrame},
                      ClockCase{"ManualTakesTheManualStep", TimeMode::Manual, kFrame, kFrame, 0.1f, 0.1f},
                      ClockCase{"ManualHoldsAtZero", TimeMode::Manual, kFrame, kFrame, 0.0f, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenEngineTest, WhilePausedAnUnscaledBlinkFlipsButItsScaledCompletionWaits) {
    int flips = 0;
    bool done = false;
    Tweens::DelayedCall(owner, 0.1f, [&] { ++flips; }).setRepeat(3).setIgnoreTimeScale(true);
    Tweens::DelayedCall(owner, 0.3f, [&] { done = true; });
    // With a scaled step of 0 the blink alone advances. Its three periods take 18 of these 30
    // updates, while the completion has not moved and needs its full 18 updates afterwards.
    for (int i = 0; i < 30; ++i)
        TweenEngine::Update(0.0f, kFrame, ++update);
    EXPECT_EQ(flips, 3);
    EXPECT_FALSE(done);
    Run(18);
    EXPECT_TRUE(done);
}

TEST_F(TweenEngineTest, LastUpdatedFrameIsTheFrameOfTheMostRecentUpdate) {
    EXPECT_EQ(TweenEngine::LastUpdatedFrame(), -1);
    int seenInside = 0;
    // The frame number has to be stored before the callbacks run, so that a callback reads the
    // current frame and not the previous one.
    Tweens::DelayedCall(owner, 0.0f, [&] { seenInside = TweenEngine::LastUpdatedFrame(); });
    TweenEngine::Update(kFrame, kFrame, 41);
    EXPECT_EQ(TweenEngine::LastUpdatedFrame(), 41);
    EXPECT_EQ(seenInside, 41);
    TweenEngine::Reset();
    EXPECT_EQ(TweenEngine::LastUpdatedFrame(), -1);
}

// ---- Callbacks: guarded and re-entrant ----

struct ThrowCase {
    friend void PrintTo(const ThrowCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    const char* which;
};

class TweenEngineThrowTest : public TweenEngineTest, public ::testing::WithParamInterface<ThrowCase> {};

TEST_P(TweenEngineThrowTest, AThrowingCallbackIsLoggedAndEverythingElseGoesOn) {
    const std::string which = GetParam().which;
    // Keeps the expected errors out of the test output; it is switched back on after the run.
    SetLogEcho(false);
    LogCapture log;
    // The name has to turn up in the log, so that an error can be traced to the object the tween
    // belongs to.
    Named block("soap block 7");
    int updates = 0;
    int completions = 0;
    int bystander = 0;
    const auto boom = [](const std::string& what) { throw std::runtime_error(what + " went wrong"); };
    TweenDescr t = Tweens::Value(&block, 0.0f, 1.0f, 0.05f);
    t.setOnStart([&] {
         if (which == "start") boom(which);
     })
        .setOnUpdate([&](float) {
            ++updates;
            if (which == "update") boom(which);
        })
        .setOnComplete([&] {
            ++completions;
            if (which == "completion") boom(which);
        });
    Tweens::Value(owner, 0.0f, 1.0f, 0.05f).setOnUpdate([&](float) { ++bystander; });
    // The tweens last three updates; the two extra ones would show a callback that goes on running
    // after the end.
    Run(5);
    SetLogEcho(true);
    EXPECT_EQ(updates, 3);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(bystander, 3);
    // A throwing update callback is not removed, so it throws and is logged in each of the three
    // updates. Start and completion run once.
    EXPECT_EQ(log.Count(LogLevel::Error), which == "update" ? 3 : 1);
    EXPECT_TRUE(log.Contains("soap block 7"));
    EXPECT_TRUE(log.Contains(which + " callback threw: " + which + " went wrong"));
}

INSTANTIATE_TEST_SUITE_P(Callbacks, TweenEngineThrowTest,
                         ::testing::Values(ThrowCase{"Start", "start"}, ThrowCase{"Update", "update"},
                                           ThrowCase{"Completion", "completion"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenEngineTest, ACallbackMayCancelItsOwnTween) {
    int updates = 0;
    bool completed = false;
    // Declared ahead of the tween so that the callback can capture it by reference; it is filled
    // in before the first update runs.
    TweenDescr self;
    self = Tweens::Value(owner, 0.0f, 1.0f, 1.0f)
               .setOnUpdate([&](float) {
                   ++updates;
                   if (updates == 2) self.Cancel();
               })
               .setOnComplete([&] { completed = true; });
    Run(90);
    EXPECT_EQ(updates, 2);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(self);
}

TEST_F(TweenEngineTest, ACallbackMayCancelATweenNotYetVisitedInThisUpdate) {
    std::vector<std::string> calls;
    TweenDescr later;
    // Made first and so visited first. In update 3 it cancels the other tween before that one has
    // its turn, which leaves later with the updates 1 and 2 and no completion, although it was due
    // in this same update.
    Tweens::DelayedCall(owner, 0.05f, [&] {
        calls.push_back("first");
        later.Cancel();
    });
    later = Tweens::Value(owner, 0.0f, 1.0f, 0.05f)
                .setOnUpdate([&](float) { calls.push_back("later update " + std::to_string(update)); })
                .setOnComplete([&] { calls.push_back("later completion"); });
    Run(10);
    EXPECT_THAT(calls, ElementsAre("later update 1", "later update 2", "first"));
}

TEST_F(TweenEngineTest, ATweenStartedFromACallbackFirstMovesInTheNextUpdate) {
    std::vector<std::string> calls;
    Tweens::DelayedCall(owner, 0.05f, [&] {
        calls.push_back("made in " + std::to_string(update));
        // Made in update 3 but first visited in 4, so it gets no partial step in the update that
        // created it. One frame of 0.1 s is 0.1667, which rounds to 17.
        Tweens::Value(owner, 0.0f, 1.0f, 0.1f)
            .setOnStart([&] { calls.push_back("started in " + std::to_string(update)); })
            .setOnUpdate(
                [&](float v) { calls.push_back("moved to " + std::to_string(int(v * 100.0f + 0.5f))); });
    });
    Run(4);
    EXPECT_THAT(calls, ElementsAre("made in 3", "started in 4", "moved to 17"));
}

TEST_F(TweenEngineTest, ACompletionMayReplaceItsOwnTweenThroughTheSameHandle) {
    // The handle convention: cancel what the handle holds, then store the new tween in it.
    int handle = -1;
    std::vector<int> calls;
    std::function<void()> again = [&] {
        calls.push_back(update);
        TweenDescr next = Tweens::DelayedCall(owner, 0.05f, again);
        // The handle still holds the old id here. Storing the new id first would make this line
        // cancel the tween just created and break the chain after one call.
        TweenEngine::Cancel(handle);  // the completing tween: already ended, so nothing happens
        handle = next.id();
    };
    handle = Tweens::DelayedCall(owner, 0.05f, again).id();
    Run(12);
    EXPECT_THAT(calls, ElementsAre(3, 6, 9, 12));
    EXPECT_TRUE(TweenEngine::IsTweening(handle));
}

TEST_F(TweenEngineTest, ACallbackMayReplaceItsOwnCallbacksWhileTheyRun) {
    // The captured strings are heap-allocated, so running a freed callback would show up under a sanitizer.
    std::vector<std::string> calls;
    const std::string first(64, 'a');
    const std::string second(64, 'b');
    TweenDescr t = Tweens::Value(owner, 0.0f, 1.0f, 1.0f);
    t.setOnUpdate([&, first](float) {
        // Replaces the callback that is running at this moment. The captured string first is read
        // again below, so the engine has to keep the old callback alive until it returns; the new
        // one takes over in the second update.
        t.setOnUpdate([&, second](float) { calls.push_back(second); });
        t.setOnUpdateParam(std::string(100, 'p'));
        calls.push_back(first);
    });
    Run(2);
    EXPECT_THAT(calls, ElementsAre(first, second));
}

TEST_F(TweenEngineTest, ResetInsideACallbackEndsEverythingAtOnce) {
    int laterUpdates = 0;
    // Runs in update 3, ahead of the tween below, which has then been updated twice. The loop over
    // the tweens must stop there instead of going on with entries that are gone.
    Tweens::DelayedCall(owner, 0.05f, [] { TweenEngine::Reset(); });
    Tweens::Value(owner, 0.0f, 1.0f, 1.0f).setOnUpdate([&](float) { ++laterUpdates; });
    Run(10);
    EXPECT_EQ(laterUpdates, 2);
    EXPECT_EQ(TweenEngine::RunningCount(), 0);
}

TEST_F(TweenEngineTest, UpdateCalledFromACallbackIsRefused) {
    SetLogEcho(false);
    LogCapture log;
    int ticks = 0;
    Tweens::Value(owner, 0.0f, 1.0f, 1.0f).setOnUpdate([&](float) {
        ++ticks;
        // A nested update would move the tween a second time and leave 999 as the last frame. It
        // is logged as an error instead, once per tick, and the outer update carries on.
        TweenEngine::Update(kFrame, kFrame, 999);
    });
    Run(3);
    SetLogEcho(true);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
    EXPECT_EQ(TweenEngine::LastUpdatedFrame(), 3);
}

TEST_F(TweenEngineTest, TweensUpdateInCreationOrderAlsoAfterOthersEnd) {
    // Two tweens writing one value: the later-made one wins, whatever ended in between.
    float value = 0.0f;
    std::vector<TweenDescr> early;
    // These end one after another in updates 1 to 5, so places become free both before and while
    // the two value tweens run.
    for (int i = 0; i < 5; ++i)
        early.push_back(Tweens::DelayedCall(owner, 0.02f * static_cast<float>(i), [] {}));
    Tweens::Value(owner, 0.0f, 1.0f, 1.0f).setOnUpdate([&](float v) { value = v; });
    // Frees a place just before the second value tween is made. If that tween were then visited in
    // the freed place, it would run ahead of the first one and lose.
    early[1].Cancel();
    Tweens::Value(owner, 5.0f, 6.0f, 1.0f).setOnUpdate([&](float v) { value = v; });
    for (int i = 0; i < 30; ++i) {
        Run(1);
        // The first tween writes values from 0 to 1 and the second from 5 to 6, so anything below
        // 5 means that the earlier tween wrote last.
        EXPECT_GE(value, 5.0f);
    }
}

}  // namespace
}  // namespace engine
