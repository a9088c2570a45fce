/*
 * Checks, by running real frames, how a World drives its objects: the order of a frame's phases,
 * when hooks begin and end, how destruction and scene loads land at the end of a frame, and what
 * the lookups return. Most tests attach recorders that append "label.Hook" lines to one shared
 * trace, step the world and compare the trace with a written list. The usual order is to set up,
 * clear the trace, step and compare, because setup already leaves Awake and OnEnable lines. The
 * removal tests near the end keep a plain model of what should exist instead and hold the world
 * against it.
 */
#include "platform/scene/world.h"

#include <algorithm>
#include <iterator>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/base/errors.h"
#include "platform/base/log.h"
#include "platform/base/process_reset.h"
#include "platform/host/headless_host.h"
#include "platform/physics/box_collider.h"
#include "platform/scene/game_object.h"
#include "platform/time/time.h"
#include "platform/tween/tween_engine.h"
#include "platform/tween/tweens.h"
#include "tests/support/hook_recorder.h"
#include "tests/support/test_world.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// GoogleTest builds a new fixture for each test, so each starts with its own world, an empty trace
// and frame 1 as the next frame. Tests that run through a table call world.Restart() per case
// instead; that ends the old world and runs its objects' closing hooks, so the trace has to be
// cleared after it, not before.
class WorldTest : public ::testing::Test {
  protected:
    // The recorder writes into the fixture's trace under the given label. The label need not be
    // the object's name, which lets several recorders on one object be told apart.
    HookRecorder& Record(GameObject& g, const std::string& label) {
        return g.AddComponent<HookRecorder>(trace, label);
    }
    // Names the new object after the label, so a test can go from a trace line to
    // gameObject().name and back.
    HookRecorder& Record(const std::string& label) { return Record(world.Create(label), label); }

    // The trace without physics-step lines, for tests about other phases.
    Trace WithoutFixedUpdate() const {
        // Whether a frame holds a physics step depends on the time carried over from earlier
        // frames: at 1/60 s a frame, frame 1 has none and frame 2 has one. Dropping those lines
        // lets a test list its hooks without working that out. The match is on the text, so a
        // label must not itself contain "FixedUpdate".
        Trace kept;
        std::copy_if(trace.begin(), trace.end(), std::back_inserter(kept),
                     [](const std::string& line) { return line.find("FixedUpdate") == std::string::npos; });
        return kept;
    }
    // Compares whole lines, so counting "target.Update" does not pick up "target.LateUpdate" or
    // "target.FixedUpdate".
    long CountOf(const std::string& line) const { return std::count(trace.begin(), trace.end(), line); }

    // Declared before the world, so it is destroyed after it: recorders still alive when the world
    // goes run OnDisable and OnDestroy and append to this trace.
    Trace trace;
    TestWorld world;
};

// Each phase leaves its own mark in the one trace, so a phase that moved would show as a line out
// of place. The physics step, the renderer and the tween push plain words; the two recorders show
// that a phase finishes both objects before the next phase begins.
TEST_F(WorldTest, AFrameRunsItsPhasesInOrder) {
    world.world().SetPhysicsStep([&](float) { trace.push_back("physics"); });
    world.world().SetRenderer([&] { trace.push_back("render"); });
    // Lasts 100 seconds, far longer than the two frames, so the tween is still running and reports
    // in both of them.
    Tweens::Value(TweenEngine::SharedOwner(), 0.0f, 1.0f, 100.0f).setOnUpdate([&] {
        trace.push_back("tweens");
    });
    HookRecorder& a = Record("a");
    Record("b");
    // Both requests are made in the middle of frame 2's LateUpdate pass, yet b.LateUpdate and
    // render still follow in the expected trace. That shows they wait for the end of the frame,
    // where the destruction goes before the load.
    a.On("LateUpdate", [&] {
        if (Time::frameCount() != 2) return;
        Destroy(a.gameObject());
        world.world().RequestSceneLoad([&] { trace.push_back("build"); }, 1, "Level");
    });
    trace.clear();
    world.Step(2);
    EXPECT_THAT(
        trace,
        ElementsAre(
            // Frame 1: 1/60 s does not reach the first 0.02 s physics step.
            "a.Start", "b.Start", "a.Update", "b.Update", "tweens", "a.LateUpdate", "b.LateUpdate", "render",
            // Frame 2: one physics step, then the frame; at its end the pending
            // destruction, then the scene load (which takes b) and its build.
            "a.FixedUpdate", "b.FixedUpdate", "physics", "a.Update", "b.Update", "tweens", "a.LateUpdate",
            "b.LateUpdate", "render", "a.OnDisable", "a.OnDestroy", "b.OnDisable", "b.OnDestroy", "build"));
}

// Uses no fixture, because it needs to make its own worlds. The two blocks keep their lifetimes
// apart: only one World can exist at a time, so the bare one has to be gone before the host runs
// its own.
TEST(WorldFrameTest, ABareWorldRunsOnlyItsObjectsAndTheHostPlugsTheTweensIn) {
    ResetProcess();
    float moved = 0.0f;
    Tweens::Value(TweenEngine::SharedOwner(), 0.0f, 1.0f, 1.0f).setOnUpdate([&](float v) { moved = v; });
    {
        World bare;
        bare.Step(0.5f);
        EXPECT_EQ(moved, 0.0f) << "the world itself knows no tweens";
    }
    {
        HeadlessHost host(0.5f);
        host.RunFrames(1);
        EXPECT_GT(moved, 0.0f) << "a host's world moves them after Update";
    }
    // The tween's callback holds a reference to the local `moved`, and half a second of its one
    // second is still to run, so it must not be left behind for a later test to advance.
    ResetProcess();
}

// One row of the table: where in the frame a newcomer is made, and in which frames it should then
// start and update.
struct StartCase {
    std::string createdIn;  // the hook of frame `frame` that creates the newcomer; empty: before frame 1
    int frame;
    Trace expected;  // the newcomer's Start and Update over three frames
};

// The start phase lies between the physics steps and Update. A newcomer made before it, in setup
// or in FixedUpdate, starts in the same frame; one made in Start, Update or LateUpdate waits for
// the next frame. In the "Update", 1 row, for instance, the newcomer misses frame 1 and gives
// Start@2, Update@2, Update@3.
TEST_F(WorldTest, StartRunsOnceBeforeTheFirstUpdateInTheNextStartPhase) {
    const std::vector<StartCase> cases = {
        {"", 0, {"new.Start@1", "new.Update@1", "new.Update@2", "new.Update@3"}},
        {"FixedUpdate", 2, {"new.Start@2", "new.Update@2", "new.Update@3"}},  // frame 2 has the first step
        {"Start", 1, {"new.Start@2", "new.Update@2", "new.Update@3"}},
        {"Update", 1, {"new.Start@2", "new.Update@2", "new.Update@3"}},
        {"LateUpdate", 1, {"new.Start@2", "new.Update@2", "new.Update@3"}},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE("created in " + (c.createdIn.empty() ? "setup" : c.createdIn));
        world.Restart();
        trace.clear();
        // The spawner's hook could run more than once in the chosen frame, as FixedUpdate does
        // when a frame holds two physics steps; the flag keeps it to a single newcomer.
        bool spawned = false;
        // Relies on the recorder appending its line before it runs the action: trace.back() is
        // then the newcomer's own line, and "new.Start" becomes "new.Start@2" in frame 2.
        auto stamp = [this] { trace.back() += "@" + std::to_string(Time::frameCount()); };
        auto spawn = [&] {
            spawned = true;
            Record("new").On("Start", stamp).On("Update", stamp);
        };
        if (c.createdIn.empty())
            spawn();
        else
            Record("spawner").On(c.createdIn, [&] {
                if (Time::frameCount() == c.frame && !spawned) spawn();
            });
        world.Step(3);
        // Only the newcomer's Start and Update carry a stamp, so picking the lines with '@' leaves
        // out the spawner's lines and the newcomer's other hooks.
        Trace stamped;
        std::copy_if(trace.begin(), trace.end(), std::back_inserter(stamped),
                     [](const std::string& line) { return line.find('@') != std::string::npos; });
        EXPECT_THAT(stamped, ::testing::ElementsAreArray(c.expected));
    }
    world.Restart();  // the spawner's action refers to this scope
}

// Awake and OnEnable run as soon as the component is added, but Start is held back for as long as
// it is disabled, here over two whole frames. Once started, going off and on again brings a second
// OnEnable and no second Start.
TEST_F(WorldTest, StartWaitsUntilTheBehaviourIsEnabled) {
    HookRecorder& late = Record("late");
    late.SetEnabled(false);
    world.Step(2);
    EXPECT_THAT(WithoutFixedUpdate(), ElementsAre("late.Awake", "late.OnEnable", "late.OnDisable"));
    trace.clear();
    late.SetEnabled(true);
    world.Step();
    late.SetEnabled(false);
    late.SetEnabled(true);
    world.Step();
    EXPECT_THAT(WithoutFixedUpdate(),
                ElementsAre("late.OnEnable", "late.Start", "late.Update", "late.LateUpdate", "late.OnDisable",
                            "late.OnEnable", "late.Update", "late.LateUpdate"));
}

TEST_F(WorldTest, StartsRunInCreationOrderWhateverOrderTheyWereEnabledIn) {
    HookRecorder& first = Record("first");
    HookRecorder& second = Record("second");
    HookRecorder& third = Record("third");
    // Disabled before any frame has run, so all three still have their Start ahead of them when
    // they are enabled again in the order third, first, second.
    for (HookRecorder* r : {&first, &second, &third})
        r->SetEnabled(false);
    third.SetEnabled(true);
    first.SetEnabled(true);
    second.SetEnabled(true);
    trace.clear();
    world.Step();
    EXPECT_THAT(WithoutFixedUpdate(),
                ElementsAre("first.Start", "second.Start", "third.Start", "first.Update", "second.Update",
                            "third.Update", "first.LateUpdate", "second.LateUpdate", "third.LateUpdate"));
}

// Enabling in other than creation order leaves the waiting starts as one or more ascending runs
// that have to be brought back into one order. The cases differ in how many runs there are, from
// two up to 40 runs of one element each.
TEST_F(WorldTest, StartsComeInCreationOrderFromAnyNumberOfRunsOfEnabling) {
    constexpr int kCount = 40;
    std::vector<int> descending(kCount);
    for (int i = 0; i < kCount; ++i)
        descending[i] = kCount - 1 - i;
    std::vector<int> twoRuns, threeRuns, oneOutOfPlace;
    for (int i = 0; i < kCount; ++i) {
        // With 40 objects this gives 20..39 and then 0..19, two ascending runs of equal length.
        twoRuns.push_back((i + kCount / 2) % kCount);
        threeRuns.push_back(i < 13 ? 27 + i : i < 26 ? i + 1 : i - 26);  // 27..39, 14..26, 0..13
        // Gives 25, then 0..24, then 26..39: number 25 is enabled too early and the rest are
        // already in order.
        oneOutOfPlace.push_back(i == 0 ? 25 : i <= 25 ? i - 1 : i);
    }
    const struct {
        const char* what;
        std::vector<int> order;  // creation numbers in the order they are enabled
    } cases[] = {{"two runs", twoRuns},
                 {"three runs", threeRuns},
                 {"one out of place", oneOutOfPlace},
                 {"every one a run of its own", descending}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        world.Restart();
        // Checks the table itself: sorted, each order must be exactly 0..39. A number missing or
        // given twice would otherwise look like a failure of the world.
        std::vector<int> enabled = c.order;  // each one once
        std::sort(enabled.begin(), enabled.end());
        ASSERT_EQ(enabled.size(), static_cast<size_t>(kCount));
        for (int i = 0; i < kCount; ++i)
            ASSERT_EQ(enabled[i], i);
        // Made on objects that are off, so that each is first enabled when its object comes on.
        std::vector<GameObject*> objects;
        for (int i = 0; i < kCount; ++i) {
            objects.push_back(&world.Create());
            objects.back()->SetActive(false);
            Record(*objects.back(), "r" + std::to_string(i));
        }
        // Switching the object on is what enables its recorder for the first time, so this loop
        // sets the order in which the starts are queued.
        for (int i : c.order)
            objects[i]->SetActive(true);
        trace.clear();
        world.Step();
        Trace starts, expected;
        for (const std::string& line : trace)
            if (line.ends_with(".Start")) starts.push_back(line);
        for (int i = 0; i < kCount; ++i)
            expected.push_back("r" + std::to_string(i) + ".Start");
        EXPECT_EQ(starts, expected);
    }
}

// The start phase is one walk in creation order that takes in what is enabled ahead of it. The
// later one is reached in the same walk and so also updates in frame 1; the earlier one lies
// behind it and gets no Update or LateUpdate until its Start in frame 2.
TEST_F(WorldTest, AStartThatEnablesAnotherStartsItNowOnlyIfItComesLater) {
    HookRecorder& earlier = Record("earlier");
    HookRecorder& enabler = Record("enabler");
    HookRecorder& later = Record("later");
    earlier.SetEnabled(false);
    later.SetEnabled(false);
    enabler.On("Start", [&] {
        earlier.SetEnabled(true);
        later.SetEnabled(true);
    });
    trace.clear();
    world.Step(2);
    EXPECT_THAT(WithoutFixedUpdate(),
                ElementsAre("enabler.Start", "earlier.OnEnable", "later.OnEnable", "later.Start",
                            "enabler.Update", "later.Update", "enabler.LateUpdate", "later.LateUpdate",
                            // Frame 2: the walk had passed the earlier one.
                            "earlier.Start", "earlier.Update", "enabler.Update", "later.Update",
                            "earlier.LateUpdate", "enabler.LateUpdate", "later.LateUpdate"));
}

// Overrides one per-frame hook only, so that the frame passes know it for that one.
class LateOnly : public Behaviour {
  public:
    void LateUpdate() override { ++lateUpdates; }
    int lateUpdates = 0;
};

// The first two frames give two calls, and the frame spent disabled adds none. The one added
// during a frame is made in the spawner's Update, after that frame's start phase, so of the three
// frames it gets LateUpdate in the last two.
TEST_F(WorldTest, AComponentWithOneFrameHookGetsItEveryFrameOnceItHasStarted) {
    LateOnly& late = world.Create("late").AddComponent<LateOnly>();
    world.Step(2);
    EXPECT_EQ(late.lateUpdates, 2);
    late.SetEnabled(false);
    world.Step();
    EXPECT_EQ(late.lateUpdates, 2);
    // Added during a frame: it waits for the next start phase, then runs every frame.
    LateOnly* added = nullptr;
    Record("spawner").On("Update", [&] {
        if (added == nullptr) added = &world.Create("added").AddComponent<LateOnly>();
    });
    world.Step(3);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->lateUpdates, 2);
}

struct DestroyCase {
    std::string name;
    bool immediate;
    bool wholeObject;  // the object (with a child) or just one of its two components
};

// Crosses the two ways of destroying with the two kinds of target. Whatever the way, OnDisable and
// OnDestroy must run once each and references must read as empty afterwards; what differs is when
// that happens and whether the sibling component and the child object go too.
TEST_F(WorldTest, DestructionFreesNowOrAtTheEndOfTheFrame) {
    const std::vector<DestroyCase> cases = {
        {"Destroy(object)", false, true},
        {"Destroy(component)", false, false},
        {"DestroyImmediate(object)", true, true},
        {"DestroyImmediate(component)", true, false},
    };
    for (const DestroyCase& c : cases) {
        SCOPED_TRACE(c.name);
        world.Restart();
        // Taken after the restart, so that whatever a fresh world itself keeps alive is already in
        // the count. In the whole-object cases the count must come back to this value, which shows
        // that objects, transforms and components were all freed.
        const int before = Object::LiveCount();
        GameObject& parent = world.Create("parent");
        GameObject& child = world.Create("child");
        child.transform().SetParent(&parent.transform());
        const Ref<HookRecorder> target = &Record(parent, "target");
        const Ref<HookRecorder> sibling = &Record(parent, "sibling");
        const Ref<HookRecorder> inChild = &Record(child, "child");
        const Ref<GameObject> parentRef = &parent, childRef = &child;
        trace.clear();

        // The casts give both arms the common type Object&, so that one variable can stand for a
        // GameObject or a component and the calls below are the same for either.
        Object& victim = c.wholeObject ? static_cast<Object&>(parent) : static_cast<Object&>(*target);
        if (c.immediate)
            DestroyImmediate(victim);
        else {
            Destroy(victim);
            Destroy(victim);  // asking twice is harmless
            EXPECT_TRUE(target) << "a deferred destruction leaves the target in place until the frame ends";
            EXPECT_THAT(trace, IsEmpty());
        }
        // Carries out the deferred requests. In the immediate cases the target is already gone,
        // and the frame shows that nothing of it is still run.
        world.Step();

        EXPECT_FALSE(target);
        // A reference whose target has been destroyed still knows that it was once set, which
        // tells it apart from one that was never given a target, although both read as false.
        EXPECT_TRUE(target.IsSet());
        EXPECT_EQ(bool(parentRef), !c.wholeObject);
        EXPECT_EQ(bool(sibling), !c.wholeObject);
        EXPECT_EQ(bool(childRef), !c.wholeObject);
        EXPECT_EQ(bool(inChild), !c.wholeObject);
        EXPECT_EQ(CountOf("target.OnDisable"), 1);
        EXPECT_EQ(CountOf("target.OnDestroy"), 1);
        EXPECT_EQ(CountOf("target.Update"), 0) << "destroyed before the frame, so it never updates";
        if (c.wholeObject) {
            EXPECT_EQ(Object::LiveCount(), before);
            EXPECT_EQ(CountOf("child.OnDestroy"), 1);
        } else {
            EXPECT_EQ(parentRef->GetComponent<HookRecorder>(), sibling.Get());
        }
    }
}

// Both ways of destroying are refused with a logged error, hence the count of two, and the object
// that owns the transform lives on through the next frame.
TEST_F(WorldTest, ATransformIsNotDestroyedOnItsOwn) {
    GameObject& g = world.Create("keeper");
    const Ref<GameObject> ref = &g;
    LogCapture log;
    Destroy(g.transform());
    DestroyImmediate(g.transform());
    world.Step();
    EXPECT_TRUE(ref);
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains("only GameObjects and Components can be destroyed"));
}

// A frame is run first so that both have started. The killer comes before its victim in creation
// order, so its Update asks for the destruction before the victim's turn: the victim gets neither
// Update nor LateUpdate, though its reference stays valid until the frame ends.
TEST_F(WorldTest, APendingDestructionSkipsTheRestOfTheFramesHooks) {
    HookRecorder& killer = Record("killer");
    HookRecorder& victim = Record("victim");
    const Ref<HookRecorder> victimRef = &victim;
    world.Step();
    trace.clear();
    killer.On("Update", [&] { Destroy(victim.gameObject()); }).On("LateUpdate", [&] {
        trace.push_back(victimRef ? "victim still there" : "victim gone");
    });
    world.Step();
    EXPECT_THAT(WithoutFixedUpdate(), ElementsAre("killer.Update", "killer.LateUpdate", "victim still there",
                                                  "victim.OnDisable", "victim.OnDestroy"));
    EXPECT_FALSE(victimRef);
}

// Frame 1 starts the four originals; in frame 2 the spawner's Update creates and destroys on both
// sides of itself and then removes itself. "last" has to be reached in both frames, which shows
// that the walk neither stops nor skips after such changes.
TEST_F(WorldTest, HooksMayCreateAndDestroyObjectsWhileAPassRuns) {
    // Enough newcomers to move the world's lists in memory while the pass walks them.
    constexpr int kNewcomers = 500;
    HookRecorder& before = Record("before");
    HookRecorder& spawner = Record("spawner");
    HookRecorder& after = Record("after");
    Record("last");
    world.Step();
    trace.clear();
    spawner.On("Update", [&] {
        if (Time::frameCount() != 2) return;
        for (int i = 0; i < kNewcomers; ++i)
            Record("new");
        DestroyImmediate(before.gameObject());  // already updated this frame
        DestroyImmediate(after.gameObject());   // not yet updated this frame
        // Comes last in the action, so nothing after it uses the component. Only the recorder
        // goes; its object stays.
        DestroyImmediate(spawner);              // itself, mid-hook
    });
    world.Step(2);
    EXPECT_EQ(CountOf("new.Awake"), kNewcomers);
    EXPECT_EQ(CountOf("new.Start"), kNewcomers);
    EXPECT_EQ(CountOf("new.Update"), kNewcomers) << "only in frame 3: newcomers wait for the next pass";
    EXPECT_EQ(CountOf("after.Update"), 0);
    EXPECT_EQ(CountOf("spawner.OnDestroy"), 1);
    EXPECT_EQ(CountOf("last.Update"), 2);
    EXPECT_EQ(CountOf("before.OnDestroy"), 1);
}

TEST_F(WorldTest, WhateverGoesAndComesTheRestKeepsItsCreationOrder) {
    // Objects go a few at a time, in every way, between frames and during them, while others come:
    // each frame, the ones left and the newcomers run their hooks in the order they were created,
    // and the lookups by type find them in that order too.
    std::vector<std::string> alive;  // in creation order
    std::vector<Ref<GameObject>> objects;
    int made = 0;
    // `alive` and `objects` run in parallel, so an index picks the same object in both. Numbers
    // are not used again, so the labels also rise in creation order.
    const auto make = [&] {
        const std::string label = "o" + std::to_string(made++);
        objects.emplace_back(&Record(label).gameObject());
        alive.push_back(label);
    };
    const auto end = [&](size_t i, int how) {
        GameObject& g = *objects[i];
        // The name has to be looked up before the calls below, since DestroyImmediate frees g at
        // once. The model drops the object even when the destruction is deferred, because a
        // pending one gets no more Update calls.
        alive.erase(std::find(alive.begin(), alive.end(), g.name));
        if (how == 0) DestroyImmediate(g);
        if (how == 1) Destroy(g);
        // Removes only the recorder. The object itself lives on, but without the recorder it
        // writes no lines and is not found by type, so for this test it is gone.
        if (how == 2) Destroy(*g.GetComponent<HookRecorder>());
        objects.erase(objects.begin() + static_cast<std::ptrdiff_t>(i));
    };
    for (int i = 0; i < 40; ++i)
        make();
    HookRecorder& hand = Record(world.Create("hand"), "hand");
    for (int frame = 0; frame < 20; ++frame) {
        SCOPED_TRACE(frame);
        // Between frames, and from inside the next frame (its LateUpdate, after every Update).
        end(static_cast<size_t>(frame * 7) % objects.size(), frame % 3);
        int runs = 0;
        hand.On("LateUpdate", [&, frame] {
            if (runs++ > 0) return;  // in the first of the two frames only
            end(static_cast<size_t>(frame * 5) % objects.size(), (frame + 1) % 3);
            if (frame % 2 == 0) make();
        });
        // Copied after the removal between frames and before the step, so it holds exactly those
        // that should update in the first frame. The removal inside that frame comes in
        // LateUpdate, too late to change it.
        const std::vector<std::string> expected = alive;
        world.Step(2);  // the newcomer starts in the second
        Trace updates;
        // Matching the last seven characters with the dot leaves out ".LateUpdate" and
        // ".FixedUpdate", and the first letter leaves out the hand. Cutting the suffix off gives
        // back the bare label.
        for (const std::string& line : trace)
            if (line.size() > 7 && line.compare(line.size() - 7, 7, ".Update") == 0 && line[0] == 'o')
                updates.push_back(line.substr(0, line.size() - 7));
        trace.clear();
        // The first frame: those alive at its start.
        ASSERT_GE(updates.size(), expected.size());
        // Both frames' updates stand one after the other in `updates`. The first expected.size()
        // of them belong to the first frame, and what remains must be the second frame exactly,
        // with nothing missing or extra.
        EXPECT_EQ(Trace(updates.begin(), updates.begin() + static_cast<std::ptrdiff_t>(expected.size())),
                  expected);
        // The second: those alive now.
        EXPECT_EQ(Trace(updates.begin() + static_cast<std::ptrdiff_t>(expected.size()), updates.end()),
                  alive);
        std::vector<HookRecorder*> found;
        world.world().FindObjectsOfType(found);
        std::vector<std::string> names;
        for (HookRecorder* r : found)
            if (r->gameObject().name != "hand") names.push_back(r->gameObject().name);
        EXPECT_EQ(names, alive);
    }
}

// Removes the first, each middle one and the last of five children in turn, with a new world each
// time, since the ends and the middle of a list are different cases.
TEST_F(WorldTest, ChildrenKeepTheirOrderWhicheverOfThemGoes) {
    for (int gone = 0; gone < 5; ++gone) {
        SCOPED_TRACE(gone);
        world.Restart();
        GameObject& parent = world.Create("parent");
        std::vector<GameObject*> children;
        for (int i = 0; i < 5; ++i) {
            children.push_back(&world.Create("c" + std::to_string(i)));
            children.back()->transform().SetParent(&parent.transform());
        }
        DestroyImmediate(*children[static_cast<size_t>(gone)]);
        std::vector<std::string> left;
        for (int i = 0; i < parent.transform().childCount(); ++i)
            left.push_back(parent.transform().GetChild(i)->gameObject()->name);
        std::vector<std::string> expected;
        for (int i = 0; i < 5; ++i)
            if (i != gone) expected.push_back("c" + std::to_string(i));
        EXPECT_EQ(left, expected);
        // Picks the last child still there: c4, or c3 when c4 is the one that went. Four are left
        // either way, so its index must have become 3.
        EXPECT_EQ(children[4 - static_cast<size_t>(gone == 4)]->transform().GetSiblingIndex(), 3);
    }
}

// The second request is made while the end of the frame is already working through its
// destructions. One step has to take both, so that work must go on until no request is left.
TEST_F(WorldTest, DestructionsRequestedWhileDestroyingAreCarriedOutInTheSameFrame) {
    HookRecorder& first = Record("first");
    HookRecorder& second = Record("second");
    const Ref<HookRecorder> secondRef = &second;
    first.On("OnDestroy", [&] { Destroy(second.gameObject()); });
    Destroy(first.gameObject());
    world.Step();
    EXPECT_FALSE(secondRef);
}

// One row: the time scale and frame length to run with, and the number of physics steps and
// FixedUpdate calls they should give.
struct StepCase {
    float timeScale;
    float frameDelta;
    int frames;
    int physicsSteps;
    int fixedUpdates;  // fewer where frame 1 has steps: FixedUpdate waits for Start, after them
};

// Scaled time gathers up and is spent in slices of 0.02 s. At 0.05 s a frame: frame 1 takes 2
// steps and keeps 0.01, frame 2 has 0.06 and takes 3, frame 3 takes 2, which makes 7. The body
// starts only after frame 1's 2 steps, so it sees 5. In the capped row the frames take 16, 17 and
// 17 steps, and 50 - 16 = 34 reach the body.
TEST_F(WorldTest, PhysicsStepsConsumeScaledTimeInFixedSlices) {
    const std::vector<StepCase> cases = {
        {1.0f, 1.0f / 60.0f, 60, 50, 50},   // one second of 0.02 s steps
        {0.5f, 1.0f / 60.0f, 60, 25, 25},   // slow motion: half the steps
        {2.0f, 1.0f / 60.0f, 60, 100, 99},  // fast: two in some frames, one already in frame 1
        {0.0f, 1.0f / 60.0f, 60, 0, 0},     // paused: none
        {1.0f, 0.05f, 3, 7, 5},             // remainders carry over: 0.15 s holds 7 steps
        {1.0f, 1.0f, 3, 50, 34},            // a hitch is capped at 1/3 s of real time: 16 steps
    };
    int physicsSteps = 0;
    for (const StepCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "scale " << c.timeScale << ", delta " << c.frameDelta);
        world.Restart(c.frameDelta);
        world.SetTimeScale(c.timeScale);
        physicsSteps = 0;
        world.world().SetPhysicsStep([&](float fixedDelta) {
            EXPECT_FLOAT_EQ(fixedDelta, 0.02f);
            ++physicsSteps;
        });
        trace.clear();
        Record("body");
        world.Step(c.frames);
        EXPECT_EQ(physicsSteps, c.physicsSteps);
        EXPECT_EQ(CountOf("body.FixedUpdate"), c.fixedUpdates);
    }
}

// The launcher is marked and keeps its child with it; the level is not marked and goes with its
// own child. The load is asked for in frame 2's Update, but LateUpdate still runs for everything
// before the level is destroyed and the new scene built.
TEST_F(WorldTest, SceneLoadKeepsOnlyRootsMarkedToSurvive) {
    GameObject& launcher = world.Create("launcher");
    Record(launcher, "launcher");
    GameObject& launcherChild = world.Create("launcherChild");
    launcherChild.transform().SetParent(&launcher.transform());
    Record(launcherChild, "launcherChild");
    DontDestroyOnLoad(launcher);

    GameObject& level = world.Create("level");
    GameObject& levelChild = world.Create("levelChild");
    levelChild.transform().SetParent(&level.transform());
    LogCapture log;
    DontDestroyOnLoad(levelChild);  // not a root: it goes with its root
    EXPECT_TRUE(log.Contains("only root objects survive", LogLevel::Warning));

    const Ref<GameObject> levelRef = &level, levelChildRef = &levelChild;
    Ref<GameObject> fresh;
    auto build = [&](const std::string& name) {
        // The name is copied because the build runs at the end of the frame, when the string
        // passed to build() is long gone. `fresh` is taken by reference, as it outlives the step.
        return [&, name] {
            trace.push_back("build " + name);
            fresh = &world.Create(name);
            Record(*fresh, name);
        };
    };
    Record(level, "level").On("Update", [&] {
        if (Time::frameCount() != 2) return;
        world.world().RequestSceneLoad(build("replaced"), 1, "Replaced");
        world.world().RequestSceneLoad(build("gameplay"), 2, "Gameplay");  // the later request wins
    });
    world.Step();
    trace.clear();
    world.Step();

    // No "gameplay.Start" yet: the scene is built after the frame's start phase, so its objects
    // start in the next frame. No "build replaced" either, since the second request took the place
    // of the first.
    EXPECT_THAT(WithoutFixedUpdate(),
                ElementsAre("launcher.Update", "launcherChild.Update", "level.Update", "launcher.LateUpdate",
                            "launcherChild.LateUpdate", "level.LateUpdate", "level.OnDisable",
                            "level.OnDestroy", "build gameplay", "gameplay.Awake", "gameplay.OnEnable"));
    EXPECT_FALSE(levelRef);
    EXPECT_FALSE(levelChildRef);
    EXPECT_EQ(launcher.transform().childCount(), 1);
    EXPECT_EQ(world.world().activeSceneIndex(), 2);
    EXPECT_EQ(world.world().activeSceneName(), "Gameplay");
    EXPECT_EQ(world.world().RootObjects(), (std::vector<GameObject*>{&launcher, fresh.Get()}));
}

// Being disabled does not keep a component from trigger events, but a pending destruction or an
// inactive object does. So out of four recorders only "on" and "off" are told.
TEST_F(WorldTest, TriggerEnterReachesActiveObjectsEnabledOrNot) {
    Collider& other = world.Create("soap").AddComponent<BoxCollider>();
    GameObject& knife = world.Create("knife");
    Record(knife, "on");
    Record(knife, "off").SetEnabled(false);
    Destroy(Record(knife, "doomed"));
    GameObject& hidden = world.Create("hidden");
    Record(hidden, "hidden");
    hidden.SetActive(false);
    trace.clear();
    world.world().SendTriggerEnter(knife, other);
    world.world().SendTriggerEnter(hidden, other);
    EXPECT_THAT(trace, ElementsAre("on.OnTriggerEnter", "off.OnTriggerEnter"));
}

// The recipients are settled before the first hook runs. The recorder added by that hook wakes at
// once but gets no trigger event, and "second" still gets its own after the sleeper's hooks have
// run in between.
TEST_F(WorldTest, TriggerEnterReachesThePartsAsTheyStoodWhateverItsHooksWake) {
    Collider& other = world.Create("soap").AddComponent<BoxCollider>();
    GameObject& knife = world.Create("knife");
    GameObject& sleeper = world.Create("sleeper");
    sleeper.SetActive(false);
    Record(sleeper, "sleeper");
    Record(knife, "first").On("OnTriggerEnter", [&] {
        Record(knife, "added");
        sleeper.SetActive(true);  // wakes a tree of its own in the middle of the delivery
    });
    Record(knife, "second");
    trace.clear();
    world.world().SendTriggerEnter(knife, other);
    EXPECT_THAT(trace, ElementsAre("first.OnTriggerEnter", "added.Awake", "added.OnEnable", "sleeper.Awake",
                                   "sleeper.OnEnable", "second.OnTriggerEnter"));
}

// The two that must be skipped are created first, so a search in creation order meets both before
// it comes to the right one.
TEST_F(WorldTest, FindObjectOfTypeSkipsInactiveAndDoomedObjects) {
    HookRecorder& hidden = Record("hidden");
    hidden.gameObject().SetActive(false);
    HookRecorder& doomed = Record("doomed");
    Destroy(doomed);
    HookRecorder& found = Record("found");
    EXPECT_EQ(world.world().FindObjectOfType<HookRecorder>(), &found);
}

TEST_F(WorldTest, FindObjectsOfTypeFindsWhatTheWorldHoldsNowInCreationOrder) {
    // Searched once, then objects come and go (and the world squeezes out the freed ones) between
    // searches: each search sees exactly the components of the moment.
    std::vector<HookRecorder*> found;
    world.world().FindObjectsOfType(found);
    EXPECT_TRUE(found.empty());
    HookRecorder& first = Record("first");
    HookRecorder& gone = Record("gone");
    HookRecorder& third = Record("third");
    world.world().FindObjectsOfType(found);
    EXPECT_THAT(found, ElementsAre(&first, &gone, &third));
    Destroy(gone.gameObject());
    world.Step();  // freed at the end of the frame, and the lists squeezed
    HookRecorder& late = Record("late");
    // Emptied before each new search, so that the comparison covers this search's finds alone.
    found.clear();
    world.world().FindObjectsOfType(found);
    EXPECT_THAT(found, ElementsAre(&first, &third, &late));
    // Destroys the component and not its object: the lookup goes by components, so "first" is no
    // longer found although its object is still in the world.
    Destroy(first);
    world.Step();
    found.clear();
    world.world().FindObjectsOfType(found);
    EXPECT_THAT(found, ElementsAre(&third, &late));
    EXPECT_EQ(world.world().FindObjectOfType<HookRecorder>(), &third);
}

TEST_F(WorldTest, FindObjectsOfTypeFollowsTheComponentsWhenMostOfTheWorldGoesAtOnce) {
    // So many go that the world squeezes its lists: the places each search remembered move with them.
    std::vector<HookRecorder*> all;
    for (int i = 0; i < 12; ++i)
        all.push_back(&Record("r" + std::to_string(i)));
    std::vector<HookRecorder*> found;
    world.world().FindObjectsOfType(found);
    ASSERT_EQ(found, all);
    // Leaves two of twelve, numbers 4 and 9, neither of them at an end of the list, so both change
    // places when the gaps before them are closed.
    for (int i = 0; i < 12; ++i)
        if (i != 4 && i != 9) Destroy(all[i]->gameObject());
    world.Step();
    HookRecorder& late = Record("late");
    found.clear();
    world.world().FindObjectsOfType(found);
    EXPECT_THAT(found, ElementsAre(all[4], all[9], &late));
    EXPECT_EQ(world.world().FindObjectOfType<HookRecorder>(), all[4]);
    late.gameObject().SetActive(false);
    found.clear();
    world.world().FindObjectsOfType(found);
    EXPECT_THAT(found, ElementsAre(all[4], all[9])) << "an inactive object's components are not found";
}

// The inner call throws, and the throw is caught around the hook and logged with the name of the
// object, the component and the hook. The outer frame goes on to its end, and the frame count of 1
// shows that the refused step did not count as a frame.
TEST_F(WorldTest, StepIsRefusedFromInsideAFrame) {
    LogCapture log;
    Record("nested").On("Update", [&] { world.world().Step(0.1f); });
    world.Step();
    EXPECT_TRUE(
        log.Contains("nested (HookRecorder): Update threw: World::Step was called from inside a frame"));
    EXPECT_EQ(Time::frameCount(), 1);
}

// Restart ends the first world, and that destroys its objects in creation order. The object made
// in a's OnDestroy joins the end of the line, so it goes after b, with its own hooks, and the live
// count comes back to what a fresh world had.
TEST_F(WorldTest, EndingTheWorldDestroysEveryObjectWithItsHooks) {
    const int before = Object::LiveCount();
    // The fixture's world is going away at that point; the free function reaches it still.
    Record("a").On("OnDestroy", [&] { Record(CreateGameObject("made while ending"), "made while ending"); });
    GameObject& b = world.Create("b");
    Record(b, "b");
    world.world().SetRenderer([] {});
    world.Step();
    trace.clear();
    world.Restart();
    EXPECT_THAT(trace, ElementsAre("a.OnDisable", "a.OnDestroy", "made while ending.Awake",
                                   "made while ending.OnEnable", "b.OnDisable", "b.OnDestroy",
                                   "made while ending.OnDisable", "made while ending.OnDestroy"));
    EXPECT_EQ(Object::LiveCount(), before);
}

TEST_F(WorldTest, OnlyOneWorldExistsAtATime) {
    EXPECT_EQ(&World::Current(), &world.world());
    // The macro takes a declaration here: the constructor throws, so there is no second world, and
    // the check after it shows that the first is still the current one.
    EXPECT_THROW(World second, InvalidOperationError);
    EXPECT_EQ(&World::Current(), &world.world());
}

// Uses no fixture, since that would bring a world with it. The assertion comes first because the
// two checks below mean something only if no earlier test has left a world behind.
TEST(WorldCurrentTest, WithoutAWorldObjectsCannotBeMade) {
    ASSERT_FALSE(World::Exists());
    EXPECT_THROW(World::Current(), InvalidOperationError);
    EXPECT_THROW(CreateGameObject(), InvalidOperationError);
}

// ---- Removal in any order ----

// One per-frame hook each, so that the world's lists per hook differ from one another.
struct FixedTick : Behaviour {
    FixedTick(Trace& trace, std::string label) : trace(&trace), label(std::move(label)) {}
    void FixedUpdate() override { trace->push_back(label); }
    Trace* trace;
    std::string label;
};
struct UpdateTick : Behaviour {
    UpdateTick(Trace& trace, std::string label) : trace(&trace), label(std::move(label)) {}
    void Update() override { trace->push_back(label); }
    Trace* trace;
    std::string label;
};
struct LateTick : Behaviour {
    LateTick(Trace& trace, std::string label) : trace(&trace), label(std::move(label)) {}
    void LateUpdate() override { trace->push_back(label); }
    Trace* trace;
    std::string label;
};
// No hooks at all: found only by type.
struct Mark : Component {
    explicit Mark(std::string label) : label(std::move(label)) {}
    std::string label;
};

// The orders in which a wave's objects are removed. They differ in where the gaps open in the
// world's lists: at one end, spreading from the middle, at every second place, or scattered.
enum class Order { FrontFirst, BackFirst, MiddleOut, EveryOtherThenTheRest, Shuffled };

struct RemovalCase {
    const char* name;
    Order order;
};
// GoogleTest finds this by its name and uses it to print the parameter; without it a failure would
// show the case as raw bytes.
void PrintTo(const RemovalCase& c, std::ostream* out) {
    *out << c.name;
}

// Returns the numbers 0 to count - 1, each once, in the order asked for. It starts from the plain
// ascending list, which is already FrontFirst. The count has to be at least 1, because the shuffle
// begins at count - 1 in an unsigned type.
std::vector<size_t> RemovalOrder(Order order, size_t count) {
    std::vector<size_t> picks(count);
    for (size_t i = 0; i < count; ++i)
        picks[i] = i;
    switch (order) {
        case Order::FrontFirst:
            break;
        case Order::BackFirst:
            std::reverse(picks.begin(), picks.end());
            break;
        case Order::MiddleOut:
            for (size_t i = 0; i < count; ++i)  // middle, one after, one before, two after, ...
                picks[i] = count / 2 + (i % 2 == 0 ? i / 2 : 0) - (i % 2 == 1 ? (i + 1) / 2 : 0);
            break;
        case Order::EveryOtherThenTheRest:
            // Puts the odd numbers first and, being stable, keeps both halves ascending: 1, 3, 5
            // ... 47, then 0, 2, 4 ... 46.
            std::stable_partition(picks.begin(), picks.end(), [](size_t i) { return i % 2 == 1; });
            break;
        case Order::Shuffled:
            for (size_t i = count - 1; i > 0; --i)  // a fixed walk, the same on every library
                std::swap(picks[i], picks[(i * 7919 + 13) % (i + 1)]);
            break;
    }
    return picks;
}

// Keeps a model beside the world: `made` holds an entry for each object and `parts` one for each
// component, both in creation order. Entries are marked dead and not erased, so an object's number
// stays its index. Each change to the world has to be repeated in the model before CheckFrame
// compares the two.
class WorldRemovalTest : public ::testing::TestWithParam<RemovalCase> {
  protected:
    // What should exist: every part in creation order, with the object it is on.
    struct Entry {
        std::string label;
        char kind;  // 'F', 'U', 'L' or 'M'
        size_t object;
        Ref<Component> component;
        bool alive = true;
    };
    struct Made {
        Ref<GameObject> object;
        int parent = -1;  // index into `made`, while a child
        bool alive = true;
    };

    // An object with a mix of parts that depends on its number; every fourth hangs below the one
    // made before it.
    void Make() {
        // The number is both the name and the index in `made`. It sets the parts too: 0 gets all
        // four, 10 gets M, U and F, and 7 gets only its mark and hangs below 6.
        const size_t n = made.size();
        GameObject& g = world.Create("o" + std::to_string(n));
        made.push_back({Ref<GameObject>(&g)});
        const auto add = [&](char kind) {
            const std::string label = g.name + kind;
            Component* c = nullptr;
            if (kind == 'F') c = &g.AddComponent<FixedTick>(fixedTrace, label);
            if (kind == 'U') c = &g.AddComponent<UpdateTick>(updateTrace, label);
            if (kind == 'L') c = &g.AddComponent<LateTick>(lateTrace, label);
            if (kind == 'M') c = &g.AddComponent<Mark>(label);
            parts.push_back({label, kind, n, Ref<Component>(c)});
        };
        add('M');
        if (n % 2 == 0) add('U');
        if (n % 3 != 1) add('L');
        if (n % 5 < 2) add('F');
        // Numbers with remainder 3 hang below those with remainder 2, which are not children
        // themselves, so the trees are two levels deep. A dead neighbour cannot be a parent; the
        // object then stays a root.
        if (n % 4 == 3 && made[n - 1].alive) {
            g.transform().SetParent(&made[n - 1].object->transform());
            made[n].parent = static_cast<int>(n - 1);
        }
    }

    // Updates the model only, as destroying an object in the world does: its parts go with it and
    // so do the children still below it. A child that has left has parent -1 and is passed over.
    void Forget(size_t object) {
        made[object].alive = false;
        for (Entry& p : parts)
            if (p.object == object) p.alive = false;
        for (size_t i = 0; i < made.size(); ++i)
            if (made[i].alive && made[i].parent == static_cast<int>(object)) Forget(i);
    }

    std::vector<std::string> Expected(char kind) const {
        std::vector<std::string> labels;
        for (const Entry& p : parts)
            if (p.alive && p.kind == kind) labels.push_back(p.label);
        return labels;
    }

    // One frame, then what its passes and lookups saw against what should exist.
    void CheckFrame() {
        fixedTrace.clear();
        updateTrace.clear();
        lateTrace.clear();
        world.Step(1);
        EXPECT_EQ(updateTrace, Expected('U'));
        EXPECT_EQ(lateTrace, Expected('L'));
        // Physics steps fall between frames as the time adds up: none, one or two of them.
        const std::vector<std::string> fixed = Expected('F');
        Trace repeated;
        // Strings the expected pass together until it is at least as long as the trace. They are
        // then equal only if the trace is a whole number of complete passes in order; a frame
        // without a physics step compares empty with empty.
        while (repeated.size() < fixedTrace.size())
            repeated.insert(repeated.end(), fixed.begin(), fixed.end());
        EXPECT_EQ(fixedTrace, repeated);
        std::vector<Mark*> marks;
        world.world().FindObjectsOfType(marks);
        std::vector<std::string> found;
        for (const Mark* m : marks)
            found.push_back(m->label);
        EXPECT_EQ(found, Expected('M'));
        std::vector<std::string> roots, expectedRoots;
        for (const GameObject* g : world.world().RootObjects())
            roots.push_back(g->name);
        // Roots are expected by number, that is in creation order, even for an object that became
        // a root only when it left its parent.
        for (size_t i = 0; i < made.size(); ++i) {
            EXPECT_EQ(made[i].object.Get() != nullptr, made[i].alive) << made[i].alive;
            if (made[i].alive && made[i].parent < 0) expectedRoots.push_back("o" + std::to_string(i));
        }
        EXPECT_EQ(roots, expectedRoots);
        for (size_t i = 0; i < parts.size(); ++i)
            EXPECT_EQ(parts[i].component.Get() != nullptr, parts[i].alive) << parts[i].label;
    }

    Trace fixedTrace, updateTrace, lateTrace;
    TestWorld world;
    std::vector<Made> made;
    std::vector<Entry> parts;
};

// Each round removes one pick in one of five ways that take turns, then compares the whole world
// with the model. Objects made during a wave are not picked in it, and way 3 leaves its object
// standing, so the second wave works among survivors of the first.
TEST_P(WorldRemovalTest, TheListsTheFrameWalksHoldExactlyTheLiveOnesInOrder) {
    // Objects and components go one at a time in the order of the case, in every way there is, while
    // now and then others come; far past the point where half the places in the lists are empty.
    // Two waves: the second walks lists the first has tidied, over the places it emptied.
    constexpr size_t kObjects = 48;
    size_t round = 0;
    for (int wave = 0; wave < 2; ++wave) {
        const size_t first = made.size();
        for (size_t i = 0; i < kObjects; ++i)
            Make();
        world.Step(1);
        CheckFrame();
        for (const size_t order : RemovalOrder(GetParam().order, kObjects)) {
            // The second wave's objects begin after the 48 of the first and its newcomers, so the
            // order is counted from `first`.
            const size_t pick = first + order;
            if (!made[pick].alive) continue;  // went with its parent
            SCOPED_TRACE("o" + std::to_string(pick) + " in round " + std::to_string(round));
            GameObject& g = *made[pick].object;
            // Counts only the picks that were still alive, so the ways keep their turn when a
            // child has already gone with its parent. The check on 6 below sees the raised value:
            // the first newcomer comes after the sixth removal.
            switch (round++ % 5) {
                case 0:
                    DestroyImmediate(g);
                    Forget(pick);
                    break;
                case 1:  // at the end of the next frame, which still runs it
                    Destroy(g);
                    world.Step(1);
                    Forget(pick);
                    break;
                case 2: {  // one part first, then the rest with the object
                    // Always finds one, because Make() gives each object a mark and a pick comes
                    // up once in a wave. The reference stays good to the end of the case, as
                    // nothing adds to `parts` before then.
                    Entry& mark = *std::find_if(parts.begin(), parts.end(), [&](const Entry& p) {
                        return p.object == pick && p.kind == 'M';
                    });
                    DestroyImmediate(*mark.component);
                    mark.alive = false;
                    // Checks the state in between: the mark is missing from the lookup while the
                    // object's other parts still run.
                    CheckFrame();
                    DestroyImmediate(g);
                    Forget(pick);
                    break;
                }
                case 3:  // only its parts with hooks; the object stays, with its mark
                    for (Entry& p : parts)
                        if (p.object == pick && p.kind != 'M' && p.alive) {
                            Destroy(*p.component);
                            p.alive = false;
                        }
                    // The removals were only asked for; this frame carries them out, so that the
                    // check below finds the references empty.
                    world.Step(1);
                    break;
                case 4:  // leaves its parent first, if it has one, then goes
                    if (made[pick].parent >= 0) {
                        g.transform().SetParent(nullptr);
                        made[pick].parent = -1;
                        // As a root the object must now show up among the others at its creation
                        // place, with its hooks still running in their old order.
                        CheckFrame();
                    }
                    DestroyImmediate(g);
                    Forget(pick);
                    break;
            }
            if (round % 6 == 0) {
                Make();
                world.Step(1);  // its first frame starts it, after that frame's physics step
            }
            CheckFrame();
        }
    }
}

// The generator makes each case's name part of the test's name, so the names must be letters,
// digits or underscores and differ from one another.
INSTANTIATE_TEST_SUITE_P(Orders, WorldRemovalTest,
                         ::testing::Values(RemovalCase{"FrontFirst", Order::FrontFirst},
                                           RemovalCase{"BackFirst", Order::BackFirst},
                                           RemovalCase{"MiddleOut", Order::MiddleOut},
                                           RemovalCase{"EveryOtherThenTheRest", Order::EveryOtherThenTheRest},
                                           RemovalCase{"Shuffled", Order::Shuffled}),
                         [](const auto& info) { return std::string(info.param.name); });

// Six children are taken from the middle and the front, handed from the end to a sibling, and
// moved to last place. After each stage the rest must have closed up: with c0, c2 and c5 gone, c4
// has index 2.
TEST_F(WorldTest, AChildLeavingItsParentFromTheMiddleLeavesTheOthersInOrder) {
    GameObject& parent = world.Create("parent");
    std::vector<Transform*> children;
    for (int i = 0; i < 6; ++i) {
        children.push_back(&world.Create("c" + std::to_string(i)).transform());
        children.back()->SetParent(&parent.transform());
    }
    const auto names = [&] {
        std::vector<std::string> left;
        for (int i = 0; i < parent.transform().childCount(); ++i)
            left.push_back(parent.transform().GetChild(i)->gameObject()->name);
        return left;
    };
    children[2]->SetParent(nullptr);      // from the middle
    children[0]->SetParent(nullptr);      // the first
    children[5]->SetParent(children[1]);  // the last, to a sibling
    EXPECT_THAT(names(), ElementsAre("c1", "c3", "c4"));
    EXPECT_EQ(children[4]->GetSiblingIndex(), 2);
    EXPECT_EQ(children[5]->parent(), children[1]);
    children[3]->SetAsLastSibling();
    EXPECT_THAT(names(), ElementsAre("c1", "c4", "c3"));
    DestroyImmediate(*children[1]->gameObject());  // takes c5 along
    EXPECT_THAT(names(), ElementsAre("c4", "c3"));
    EXPECT_EQ(children[2]->parent(), nullptr);
    std::vector<std::string> roots;
    for (const GameObject* g : world.world().RootObjects())
        roots.push_back(g->name);
    // c2 left the parent before c0 did, yet c0 comes first: the roots stand in creation order, not
    // in the order in which they became roots.
    EXPECT_THAT(roots, ElementsAre("parent", "c0", "c2"));
}

}  // namespace
}  // namespace engine
