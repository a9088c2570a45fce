/*
 * Starts timers, tweens, moves and bus listeners through TweenExt, advances a TestWorld and
 * compares the calls, times or positions that result. Owner::Mark stores the scaled time of a
 * callback, so the list of marks shows both how often and when it ran. Times are sums of 1/60 s
 * frames and are compared with a small tolerance. Several tests are about lifetime: a callback
 * must stop with its owner, or with the object its tween was bound to.
 */
#include "core/tween_ext.h"

#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/scene/game_object.h"
#include "platform/tween/tween_engine.h"
#include "platform/tween/tweens.h"
#include "platform/ui/text.h"
#include "tests/core/core_test_support.h"
#include "tests/support/test_world.h"

namespace {

using core_test::Owner;
using engine::TweenDescr;
using ::testing::ElementsAre;
using ::testing::FloatNear;

// Length of one world frame in seconds, the time at which something that happens in the first step
// is marked.
constexpr float kFrame = 1.0f / 60.0f;

class TweenExtTest : public ::testing::Test {
  protected:
    Owner& MakeOwner(const std::string& name = "owner") { return world.Create(name).AddComponent<Owner>(); }
    engine::TestWorld world;
};

TEST_F(TweenExtTest, AfterCallsBackOnceInTheFirstFrameAtOrAfterTheDelay) {
    Owner& owner = MakeOwner();
    TweenExt::After(&owner, 1.0f, [&] { owner.Mark(); });
    // Running to 3 s, well past the delay, also shows that the callback doesn't repeat.
    world.StepSeconds(3.0);
    EXPECT_THAT(owner.marks, ElementsAre(FloatNear(1.0f, 1e-4f)));
}

TEST_F(TweenExtTest, EveryCallsBackAtTheEndOfEachPeriodUntilCancelled) {
    Owner& owner = MakeOwner();
    TweenDescr timer = TweenExt::Every(&owner, 0.25f, [&] { owner.Mark(); });
    world.StepSeconds(1.0);
    EXPECT_THAT(owner.marks, ElementsAre(FloatNear(0.25f, 1e-4f), FloatNear(0.5f, 1e-4f),
                                         FloatNear(0.75f, 1e-4f), FloatNear(1.0f, 1e-4f)));
    timer.Cancel();
    // Another second would have brought four more calls had the timer survived Cancel().
    world.StepSeconds(1.0);
    EXPECT_EQ(owner.marks.size(), 4u);
}

TEST_F(TweenExtTest, AfterWithARepeatCountCallsBackAtEveryPeriodAndAStartCallbackAtOnce) {
    Owner& owner = MakeOwner();
    std::vector<float> starts;
    TweenExt::After(&owner, 1.0f, [&] { owner.Mark(); }).setRepeat(3).setOnStart([&] {
        starts.push_back(engine::Time::time());
    });
    world.StepSeconds(5.0);
    // The start callback is attached after After() has returned, so it runs in the first step, at
    // one frame, and not inside the call. It runs once, not once per repeat.
    EXPECT_THAT(starts, ElementsAre(FloatNear(kFrame, 1e-4f)));
    // A repeat count of 3 means three calls in total; the two seconds left over bring no fourth.
    EXPECT_THAT(owner.marks,
                ElementsAre(FloatNear(1.0f, 1e-4f), FloatNear(2.0f, 1e-4f), FloatNear(3.0f, 1e-4f)));
}

TEST_F(TweenExtTest, AnInactiveOwnersTimersStillCallBack) {
    Owner& inactive = MakeOwner("inactive");
    int calls = 0;
    TweenExt::After(&inactive, 0.5f, [&] { ++calls; });
    inactive.gameObject().SetActive(false);
    world.StepSeconds(1.0);
    EXPECT_EQ(calls, 1);
}

// Every way this layer hands out a callback that runs later; each counts its calls in `calls`.
struct LaterCallback {
    const char* name;
    // A plain function pointer, so the lambdas in the table can't capture anything; the owner and
    // the counter come in as arguments.
    void (*start)(Owner& owner, int& calls);
};

// The periods are mixed on purpose for the test below, which removes the owner after about 0.25 s.
// By then the 0.1 s timer and the update callbacks have already run, while the 0.5 s and 0.6 s
// completions are still pending. A new row should likewise have a call due after that moment, or
// it proves nothing.
const LaterCallback kLaterCallbacks[] = {
    {"After", [](Owner& o, int& calls) { TweenExt::After(&o, 0.5f, [&calls] { ++calls; }); }},
    {"AfterWithParameter",
     [](Owner& o, int& calls) { TweenExt::After(&o, 0.5f, [&calls](const std::any&) { ++calls; }); }},
    {"Every", [](Owner& o, int& calls) { TweenExt::Every(&o, 0.1f, [&calls] { ++calls; }); }},
    {"AfterOnItsOwner",
     [](Owner& o, int& calls) { TweenExt::After(&o, 0.5f, [&calls](Owner&) { ++calls; }); }},
    {"FloatUpdate",
     [](Owner& o, int& calls) {
         TweenExt::Tween(&o, 0.0f, 1.0f).setTime(1.0f).setOnUpdate([&calls](float) { ++calls; });
     }},
    {"ColourCompletion",
     [](Owner& o, int& calls) {
         TweenExt::Tween(&o, glm::vec4(0), glm::vec4(1)).setTime(0.5f).setOnComplete([&calls] { ++calls; });
     }},
    {"Vector2Update",
     [](Owner& o, int& calls) {
         TweenExt::Tween(&o, glm::vec2(0), glm::vec2(1)).setOnUpdateVector2([&calls](glm::vec2) { ++calls; });
     }},
    {"Vector3Completion",
     [](Owner& o, int& calls) {
         TweenExt::Tween(&o, glm::vec3(0), glm::vec3(1)).setTime(0.6f).setOnComplete([&calls] { ++calls; });
     }},
    {"Listener", [](Owner& o, int& calls) { TweenExt::Add(&o, Sliced, [&calls] { ++calls; }); }},
    {"ListenerOnItsOwner",
     [](Owner& o, int& calls) { TweenExt::Add(&o, Sliced, [&calls](Owner&) { ++calls; }); }},
};

// A timer or listener belongs to its owner's scene object, but it never calls back once the owner
// itself is gone, also when the owner goes alone and its object stays.
TEST_F(TweenExtTest, NothingCallsBackOnceItsOwnerOrTheOwnersObjectIsGone) {
    for (const LaterCallback& c : kLaterCallbacks) {
        for (const bool alone : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (alone ? ", the component alone" : ", the whole object"));
            world.Restart();
            Owner& owner = MakeOwner();
            engine::GameObject& object = owner.gameObject();
            int calls = 0;
            c.start(owner, calls);
            world.StepSeconds(0.25);
            // Gives the listener rows one call while the owner is alive; the timer rows don't
            // react to it.
            TweenExt::dispatch(nullptr, Sliced);
            if (alone)
                engine::Destroy(owner);
            else
                engine::Destroy(object);
            world.Step();  // the owner is freed at the end of this frame
            // Destroy() is deferred, so callbacks may still run during the step above. The count
            // is taken after it, and from here on it must not move.
            const int before = calls;
            // Four rounds add a full second, which is past the due time of each one-shot row, and
            // raise the event four more times.
            for (int i = 0; i < 4; ++i) {
                world.StepSeconds(0.25);
                TweenExt::dispatch(nullptr, Sliced);
            }
            EXPECT_EQ(calls, before);
            EXPECT_EQ(world.world().FindObjectOfType<Owner>(), nullptr);
        }
    }
}

TEST_F(TweenExtTest, OwnerFormsHandTheOwnerToItsCallbackWhileItLives) {
    Owner& owner = MakeOwner();
    // The callback can be a member function or a callable that takes Owner&; the owner is handed
    // in, so no capture of it is needed.
    TweenExt::After(&owner, 0.5f, &Owner::Mark);
    TweenExt::Every(&owner, 0.25f, [](Owner& o) { o.Mark(); }).setRepeat(2);
    TweenExt::Add(&owner, LevelStart, &Owner::Mark);
    std::vector<float> shown;
    TweenExt::Tween(&owner, 0.0f, 1.0f)
        .setTime(0.1f)
        .setOnUpdate(TweenExt::Bound(&owner, [&shown](Owner&, float v) { shown.push_back(v); }));
    world.StepSeconds(1.0);
    TweenExt::dispatch(nullptr, LevelStart);
    // The repeating timer marks 0.25 and 0.5, the single one also marks 0.5, and the event raised
    // after the stepping marks 1.0.
    EXPECT_THAT(owner.marks, ElementsAre(FloatNear(0.25f, 1e-4f), FloatNear(0.5f, 1e-4f),
                                         FloatNear(0.5f, 1e-4f), FloatNear(1.0f, 1e-4f)));
    // 0.1 s at 60 frames per second is six frames, with one update in each.
    EXPECT_EQ(shown.size(), 6u);

    // Kept beyond the owner's life on purpose: the bound callback has to notice by itself that its
    // owner is gone.
    const auto mark = TweenExt::Bound(&owner, &Owner::Mark);
    engine::DestroyImmediate(owner);
    EXPECT_NO_THROW(mark());  // a bound callback of a destroyed owner does nothing
}

TEST_F(TweenExtTest, OneArgumentAfterReceivesTheCompletionParameter) {
    Owner& owner = MakeOwner();
    std::any got;
    // The parameter is set on the returned descriptor, after the callback was given, and reaches
    // it as a std::any on completion.
    TweenExt::After(&owner, 0.1f, [&](const std::any& p) { got = p; }).setOnCompleteParam(7);
    world.StepSeconds(0.5);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(std::any_cast<int>(got), 7);
}

TEST_F(TweenExtTest, SetTweenIdReplacesTheRunningTween) {
    Owner& owner = MakeOwner();
    TweenID handle;
    std::vector<std::string> calls;
    // The handle is empty here, so there is nothing to replace yet; the second call finds the
    // first tween in it and stops it.
    TweenExt::setTweenId(TweenExt::After(&owner, 1.0f, [&] { calls.push_back("first"); }), handle);
    world.StepSeconds(0.5);
    TweenExt::setTweenId(TweenExt::After(&owner, 1.0f,
                                         [&] {
                                             calls.push_back("second");
                                             owner.Mark();
                                         }),
                         handle);
    world.StepSeconds(2.0);
    EXPECT_THAT(calls, ElementsAre("second"));
    // The second timer starts at 0.5 s and lasts 1 s, so it marks 1.5. The first would have run at
    // 1.0, well within the 2.5 s stepped.
    EXPECT_THAT(owner.marks, ElementsAre(FloatNear(1.5f, 1e-4f)));
}

TEST_F(TweenExtTest, ValueTweensLastHalfASecondAndReportEachFrame) {
    Owner& owner = MakeOwner();
    std::vector<float> floats;
    glm::vec4 colour{};
    // A single vec2 is read as a range, here from 2 to 4, and reported as floats.
    TweenExt::Tween(&owner, glm::vec2(2.0f, 4.0f)).setOnUpdate([&](float v) { floats.push_back(v); });
    TweenExt::Tween(&owner, glm::vec4(1, 0, 0, 1), glm::vec4(0, 0, 1, 0)).setOnUpdateColor([&](glm::vec4 c) {
        colour = c;
    });
    EXPECT_FLOAT_EQ(TweenExt::Tween(&owner, glm::vec3(0), glm::vec3(1)).duration(), 0.5f);
    world.StepSeconds(1.0);
    // No time was set, so the default of 0.5 s applies: 30 frames at 1/60 s. The last update must
    // land exactly on the end value.
    ASSERT_EQ(floats.size(), 30u);
    EXPECT_FLOAT_EQ(floats.back(), 4.0f);
    EXPECT_EQ(colour, glm::vec4(0, 0, 1, 0));
}

TEST_F(TweenExtTest, StartFromAndRatiosShowAtOnce) {
    Owner& owner = MakeOwner();
    float shown = -1.0f;
    TweenDescr descr =
        TweenExt::Tween(&owner, 0.0f, 10.0f).setTime(2.0f).setOnUpdate([&](float v) { shown = v; });
    // The start moves from 0 to 4 and the end stays at 10. The new value is reported straight
    // away, without a world step.
    TweenExt::startFrom(descr, 4.0f);
    EXPECT_FLOAT_EQ(shown, 4.0f);
    TweenExt::GoToRatio(descr, 0.5f);
    EXPECT_FLOAT_EQ(descr.passed(), 1.0f);
    // Half of 2 s is 1 s passed, and halfway from 4 to 10 is 4 + 0.5 * 6 = 7.
    EXPECT_FLOAT_EQ(shown, 7.0f);
    TweenExt::AddRatio(descr, 0.25f);
    // The ratio is a share of the whole duration: 1.0 + 0.25 * 2 = 1.5 s.
    EXPECT_FLOAT_EQ(descr.passed(), 1.5f);
    TweenExt::AddRatio(descr, 0.5f);  // would reach the end: nothing changes
    EXPECT_FLOAT_EQ(descr.passed(), 1.5f);
    // 1.5 - 0.75 * 2 is exactly 0, so the lower limit itself is refused, not just values below it.
    TweenExt::AddRatio(descr, -0.75f);  // would reach 0: nothing changes
    EXPECT_FLOAT_EQ(descr.passed(), 1.5f);
}

TEST_F(TweenExtTest, ColourStartsCanSetAlphaAlone) {
    Owner& owner = MakeOwner();
    glm::vec4 shown{};
    TweenDescr descr = TweenExt::Tween(&owner, glm::vec4(1, 0, 0, 1), glm::vec4(0, 1, 0, 1))
                           .setOnUpdateColor([&](glm::vec4 c) { shown = c; });
    // Only the alpha of the start colour changes; red stays 1. Here ApplyNow() is chained to
    // report the value, whereas startFrom below reports it by itself.
    TweenExt::setFromAlpha(descr, 0.2f).ApplyNow();
    EXPECT_EQ(shown, glm::vec4(1, 0, 0, 0.2f));
    TweenExt::startFrom(descr, glm::vec4(0, 0, 1, 0.5f));
    EXPECT_EQ(shown, glm::vec4(0, 0, 1, 0.5f));
}

TEST_F(TweenExtTest, RangeFlipAndSelfParameterReshapeATween) {
    Owner& owner = MakeOwner();
    TweenDescr descr = TweenExt::Tween(&owner, 0.0f, 1.0f);
    TweenExt::setRange(descr, glm::vec2(3.0f, 5.0f));
    EXPECT_EQ(descr.from().x, 3.0f);
    // x of the range becomes the start and y the end. The unused y and z of the end must be zero,
    // so the whole vector is compared.
    EXPECT_EQ(descr.to(), glm::vec3(5.0f, 0.0f, 0.0f));
    TweenExt::flip(descr);
    EXPECT_EQ(descr.from().x, 5.0f);
    EXPECT_EQ(descr.to().x, 3.0f);
    TweenExt::setOnUpdateParmaSelf(descr);
    // The tween's update parameter becomes a descriptor of the tween itself, so an update callback
    // can reach its own tween.
    EXPECT_EQ(std::any_cast<TweenDescr>(descr.onUpdateParam()), descr);
}

TEST_F(TweenExtTest, LocalMovesFixTheirEndWhenCalled) {
    engine::GameObject& go = world.Create("knife");
    go.transform().SetLocalPosition({1.0f, 2.0f, 3.0f});
    // The end is worked out now, as 3 - 1 = 2, and isn't recalculated from where the object is
    // later.
    TweenExt::MoveLocalByZ(&go, -1.0f, 0.2f);
    go.transform().SetLocalPosition({1.0f, 2.0f, 10.0f});  // wherever it goes meanwhile, the end stays z = 2
    world.StepSeconds(0.5);
    EXPECT_EQ(go.transform().localPosition(), glm::vec3(1.0f, 2.0f, 2.0f));
}

TEST_F(TweenExtTest, OffsetMovesTableReachTheirEnds) {
    struct Case {
        const char* name;
        TweenDescr (*start)(engine::GameObject*);
        // Where the mover should end up, in local space for the rows with "Local" in their name
        // and in world space for the others.
        glm::vec3 end;
    };
    const Case cases[] = {
        {"MoveLocalByX",
         [](engine::GameObject* g) { return TweenExt::MoveLocalByX(g, 2.0f, 0.1f); },
         {3, 1, 1}},
        {"MoveLocalByY",
         [](engine::GameObject* g) { return TweenExt::MoveLocalByY(g, 2.0f, 0.1f); },
         {1, 3, 1}},
        {"MoveLocalBy",
         [](engine::GameObject* g) {
             return TweenExt::MoveLocalBy(g, {1, 2, 3}, 0.1f);
         },
         {2, 3, 4}},
        {"MoveByX", [](engine::GameObject* g) { return TweenExt::MoveByX(g, -1.0f, 0.1f); }, {-1, 1, 1}},
        {"MoveByY", [](engine::GameObject* g) { return TweenExt::MoveByY(g, -1.0f, 0.1f); }, {0, 0, 1}},
        {"MoveByZ", [](engine::GameObject* g) { return TweenExt::MoveByZ(g, 4.0f, 0.1f); }, {0, 1, 5}},
        {"MoveBy",
         [](engine::GameObject* g) {
             return TweenExt::MoveBy(g, {1, 1, 1}, 0.1f);
         },
         {1, 2, 2}},
    };
    for (const Case& c : cases) {
        world.Restart();
        engine::GameObject& parent = world.Create("parent");
        // With the parent at x = -1, the mover's local start (1, 1, 1) is (0, 1, 1) in the world.
        // MoveByX by -1 therefore ends at world x = -1, while MoveLocalByX by 2 ends at local x =
        // 3.
        parent.transform().SetLocalPosition({-1.0f, 0.0f, 0.0f});  // world moves differ from local ones
        engine::GameObject& go = world.Create("mover");
        go.transform().SetParent(&parent.transform(), false);
        // Set after parenting, so the values are relative to the parent.
        go.transform().SetLocalPosition({1.0f, 1.0f, 1.0f});
        c.start(&go);
        world.StepSeconds(0.3);
        // The name of the row selects the space to compare in, so a new row for a local move must
        // contain "Local", spelled that way.
        const bool local = std::string(c.name).find("Local") != std::string::npos;
        const glm::vec3 got = local ? go.transform().localPosition() : go.transform().position();
        EXPECT_NEAR(glm::distance(got, c.end), 0.0f, 1e-5f) << c.name;
    }
}

TEST_F(TweenExtTest, BindHandsTheTweensLifeToAnotherObject) {
    Owner& owner = MakeOwner();
    engine::GameObject& other = world.Create("other");
    int calls = 0;
    // The owner stays alive throughout; the timer is stopped by the loss of the object it was
    // bound to.
    TweenExt::bind(TweenExt::After(&owner, 0.5f, [&] { ++calls; }), &other);
    engine::Destroy(other);
    world.StepSeconds(1.0);
    EXPECT_EQ(calls, 0);
}

TEST_F(TweenExtTest, CompletionCanRaiseABusEventUnlessAPlainCompletionIsSet) {
    Owner& owner = MakeOwner();
    int raised = 0, plain = 0;
    TweenExt::Add(&owner, LevelComplete, [&] { ++raised; });
    TweenExt::setOnComplete(TweenExt::Tween(&owner, 0.0f, 1.0f), LevelComplete);
    // This tween already has a plain completion, which wins over the event. So raised stays at 1,
    // from the first tween, and plain also reaches 1.
    TweenExt::setOnComplete(TweenExt::Tween(&owner, 0.0f, 1.0f).setOnComplete([&] { ++plain; }),
                            LevelComplete);
    world.StepSeconds(1.0);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(plain, 1);
}

TEST_F(TweenExtTest, TheSenderIsKnownForTheLengthOfItsDispatchAndNestedOnesRestoreIt) {
    Owner& outer = MakeOwner("outer");
    Owner& inner = MakeOwner("inner");
    std::vector<engine::Component*> seen;
    TweenExt::Add(&outer, LevelStart, [&] {
        seen.push_back(TweenExt::dispatchSender());
        // The nested dispatch has its own sender; when it returns, the sender of the outer one
        // must be back, as the next line records.
        TweenExt::dispatch(&inner, Sliced);
        seen.push_back(TweenExt::dispatchSender());
    });
    TweenExt::Add(&outer, Sliced, [&] { seen.push_back(TweenExt::dispatchSender()); });
    TweenExt::dispatch(&outer, LevelStart);
    TweenExt::dispatch(nullptr, Sliced);
    // The listener for Sliced belongs to outer, yet it sees inner and later null: the sender is
    // whoever raised the event, not the listener's owner.
    EXPECT_THAT(seen, ElementsAre(&outer, &inner, &outer, nullptr));
    // Outside a dispatch there is no sender left over.
    EXPECT_EQ(TweenExt::dispatchSender(), nullptr);
}

TEST_F(TweenExtTest, TextAlphaFadesTheLabel) {
    engine::GameObject& label = world.Create("label");
    label.AddComponent<engine::Text>().color = {1, 1, 1, 1};
    TweenExt::textAlpha(&label, 0.25f, 0.2f);
    world.StepSeconds(0.5);
    EXPECT_FLOAT_EQ(label.GetComponent<engine::Text>()->color.a, 0.25f);
    // An object without a Text is refused when the fade is requested, not later during a frame.
    EXPECT_THROW(TweenExt::textAlpha(&world.Create("bare"), 0.0f, 1.0f), engine::NullReferenceError);
}

TEST_F(TweenExtTest, MissingOwnersAndEmptyDescriptorsAreNullReferences) {
    EXPECT_THROW(TweenExt::After(nullptr, 1.0f, [] {}), engine::NullReferenceError);
    // The cast tells the template which owner type is meant, since a bare nullptr has none.
    EXPECT_THROW(TweenExt::Bound(static_cast<Owner*>(nullptr), &Owner::Mark), engine::NullReferenceError);
    EXPECT_THROW(TweenExt::Tween(nullptr, 0.0f, 1.0f), engine::NullReferenceError);
    EXPECT_THROW(TweenExt::MoveLocalByZ(nullptr, 1.0f, 1.0f), engine::NullReferenceError);
    TweenID handle;
    // A default-constructed descriptor refers to no tween, so there is nothing to store in the
    // handle or to move to a ratio.
    EXPECT_THROW(TweenExt::setTweenId(TweenDescr(), handle), engine::NullReferenceError);
    EXPECT_THROW(TweenExt::GoToRatio(TweenDescr(), 0.5f), engine::NullReferenceError);
}

TEST_F(TweenExtTest, SequenceIdsAreStoredWithoutCancelling) {
    Owner& owner = MakeOwner();
    TweenID handle;
    TweenDescr running = TweenExt::After(&owner, 5.0f, [] {});
    TweenExt::setTweenId(running, handle);
    engine::TweenSequence seq = engine::Tweens::Sequence().appendDelay(1.0f);
    // The handle already holds a running timer. Storing a plain tween would cancel it, as the
    // replacement test above shows; storing a sequence just overwrites the id.
    TweenExt::setTweenId(seq, handle);
    // The 5 s timer is still alive although the handle now refers to the sequence, so whoever
    // relies on the handle can no longer stop that timer through it.
    EXPECT_TRUE(static_cast<bool>(running));
    EXPECT_EQ(static_cast<int>(handle), seq.id());
    EXPECT_TRUE(handle.isTweening());
}

}  // namespace
