/*
 * Registers listeners through TweenExt::Add, raises events with TweenExt::dispatch and compares
 * the shared trace with the expected calls. Listeners sit in slots per event and run in slot
 * order, so the trace also shows which slot a listener got. The tests cover duplicates, event
 * data, owners that go away, scene reloads, a full row, work done inside a dispatch, and refused
 * arguments.
 */
#include "core/event_bus.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/tween_ext.h"
#include "platform/base/log.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "tests/support/test_world.h"

namespace {

using engine::GameObject;

// Records every call in a shared trace as "label" or "label:id".
struct Listener : engine::Behaviour {
    // Set by Make() before any event is raised; OnEvent uses it without a check.
    std::vector<std::string>* trace = nullptr;
    std::string label;
    void OnEvent(const BusEvent& e) { trace->push_back(label + ":" + std::to_string(e.id)); }
};

class LeanEventBusTest : public ::testing::Test {
  protected:
    Listener& Make(const std::string& label) {
        Listener& l = world.Create(label).AddComponent<Listener>();
        l.trace = &trace;
        l.label = label;
        return l;
    }
    void Listen(Listener& l, LeanEvent e) {
        // The callback copies the trace pointer and the label and never reads the Listener itself.
        // If the bus called it after its owner had gone, the label would turn up in the trace and
        // fail the test instead of touching freed memory.
        TweenExt::Add(&l, e, [trace = l.trace, label = l.label] { trace->push_back(label); });
    }

    // Declared before the world, so it is destroyed after it and the pointers held by listeners
    // stay valid while the world is torn down.
    std::vector<std::string> trace;
    engine::TestWorld world;
};

TEST_F(LeanEventBusTest, RaisingWithoutListenersDoesNothing) {
    TweenExt::dispatch(nullptr, LevelStart);  // before any table exists
    // Raising an event must not create slots, so there is still nothing to search.
    EXPECT_EQ(LeanEventBus::SearchBound(), 0);
    Listen(Make("a"), Sliced);
    TweenExt::dispatch(nullptr, LevelFail);
    EXPECT_TRUE(trace.empty());
}

TEST_F(LeanEventBusTest, ListenersRunInRegistrationOrderWithAFreshRecordEach) {
    Listener& a = Make("a");
    Listener& b = Make("b");
    TweenExt::Add(&a, LevelComplete, BusCallback::Method(&a, &Listener::OnEvent));
    Listen(b, LevelComplete);
    TweenExt::dispatch(&a, LevelComplete);
    // The 4 is the event id carried by the record; b was added in the parameterless form, so it
    // leaves its bare label.
    EXPECT_EQ(trace, (std::vector<std::string>{"a:4", "b"}));
}

TEST_F(LeanEventBusTest, DuplicatesCountOnlyForTheSameMethodOfTheSameObject) {
    Listener& a = Make("a");
    Listen(a, Sliced);
    Listen(a, Sliced);  // the parameterless form makes a new listener every time
    TweenExt::Add(&a, Sliced, BusCallback::Method(&a, &Listener::OnEvent));
    TweenExt::Add(&a, Sliced, BusCallback::Method(&a, &Listener::OnEvent));  // stored once
    TweenExt::dispatch(nullptr, Sliced);
    // Two lambdas plus one stored method make three calls. Lambdas can't be compared with each
    // other, while an object and method pair can.
    EXPECT_EQ(trace, (std::vector<std::string>{"a", "a", "a:7"}));
}

TEST_F(LeanEventBusTest, DataReachesEveryListener) {
    Listener& a = Make("a");
    std::string received;
    int id = -1;
    TweenExt::Add(&a, CountDownEnd, BusCallback([&](const BusEvent& e) {
        id = e.id;
        // any_cast needs the exact stored type. The dispatch below therefore passes a std::string;
        // a bare literal would be held as const char* and this cast would throw.
        received = std::any_cast<std::string>(e.data);
    }));
    Listen(a, CountDownEnd);
    TweenExt::dispatch(&a, CountDownEnd, std::string("timer-1"));
    EXPECT_EQ(id, 1);
    EXPECT_EQ(received, "timer-1");
    EXPECT_EQ(trace, (std::vector<std::string>{"a"}));
}

TEST_F(LeanEventBusTest, AListenerLivesAsLongAsItsComponentWhateverItsActivity) {
    Listener& inactive = Make("inactive");
    Listener& disabled = Make("disabled");
    Listener& orphan = Make("orphan");  // its component goes, its object stays
    Listener& gone = Make("gone");
    for (Listener* l : {&inactive, &disabled, &orphan, &gone})
        Listen(*l, ExitFever);
    inactive.gameObject().SetActive(false);
    disabled.SetEnabled(false);
    // DestroyImmediate takes effect before the dispatch below, so no frame has to be stepped in
    // between.
    engine::DestroyImmediate(orphan);
    engine::DestroyImmediate(gone.gameObject());
    TweenExt::dispatch(nullptr, ExitFever);
    EXPECT_EQ(trace, (std::vector<std::string>{"inactive", "disabled"}));
}

TEST_F(LeanEventBusTest, AReloadedSceneReusesTheSlotsFromTheStartInItsOwnOrder) {
    Listen(Make("old1"), LevelComplete);
    Listen(Make("old2"), LevelComplete);
    Listen(Make("old3"), LevelComplete);
    // The load is only requested here; the step below carries it out and runs the lambda that
    // registers the new listeners.
    world.world().RequestSceneLoad(
        [this] {
            Listen(Make("new1"), LevelComplete);
            Listen(Make("new2"), LevelComplete);
        },
        1, "Level");
    world.Step();
    TweenExt::dispatch(nullptr, LevelComplete);
    EXPECT_EQ(trace, (std::vector<std::string>{"new1", "new2"}));
    // The bound stays at the three slots used by the old scene although only two listeners are
    // left, so it is a high-water mark and not a count.
    EXPECT_EQ(LeanEventBus::SearchBound(), 3);
}

TEST_F(LeanEventBusTest, AFullRowRefusesTheEleventhUntilAnOwnerGoes) {
    for (const bool componentAlone : {false, true}) {
        SCOPED_TRACE(componentAlone ? "the component goes alone" : "the object goes");
        world.Restart();
        trace.clear();
        std::vector<Listener*> ten;
        // Ten listeners fill the row for Sliced, with l0 in the first slot and l9 in the last.
        for (int i = 0; i < 10; ++i) {
            ten.push_back(&Make("l" + std::to_string(i)));
            Listen(*ten.back(), Sliced);
        }
        // The capture must exist before the eleventh listener is added, since the refusal shows up
        // as a log message and not as an exception.
        engine::LogCapture log;
        Listen(Make("late"), Sliced);
        EXPECT_TRUE(log.Contains("raise the per-event limit to 20"));
        TweenExt::dispatch(nullptr, Sliced);
        EXPECT_EQ(trace.size(), 10u);
        EXPECT_EQ(std::count(trace.begin(), trace.end(), "late"), 0);

        trace.clear();
        // Both ways of losing the owner must free the slot of l3, the fourth in the row.
        if (componentAlone)
            engine::DestroyImmediate(*ten[3]);
        else
            engine::DestroyImmediate(ten[3]->gameObject());
        Listen(Make("newcomer"), Sliced);
        TweenExt::dispatch(nullptr, Sliced);
        ASSERT_EQ(trace.size(), 10u);
        EXPECT_EQ(trace[3], "newcomer");  // took the freed slot
    }
}

TEST_F(LeanEventBusTest, ListenersMayDispatchAndRegisterDuringADispatch) {
    Listener& outer = Make("outer");
    Listener& inner = Make("inner");
    Listener& late = Make("late");
    Listen(inner, ExitFever);
    TweenExt::Add(&outer, LevelFail, [&] {
        trace.push_back("fail");
        TweenExt::dispatch(&outer, ExitFever);  // runs to its end first
        Listen(late, LevelFail);                // a later slot: called in this same dispatch
    });
    TweenExt::dispatch(nullptr, LevelFail);
    // outer holds the first LevelFail slot, so late lands behind it and the running dispatch still
    // reaches it. "inner" comes before "late" because the nested dispatch finishes before late is
    // even registered.
    EXPECT_EQ(trace, (std::vector<std::string>{"fail", "inner", "late"}));
}

TEST_F(LeanEventBusTest, AThrowingListenerEndsTheDispatchAndReachesTheRaiser) {
    Listener& a = Make("a");
    TweenExt::Add(&a, Sliced, [] { throw std::runtime_error("listener failed"); });
    Listen(Make("b"), Sliced);
    EXPECT_THROW(TweenExt::dispatch(nullptr, Sliced), std::runtime_error);
    // The empty trace shows that b, registered after the throwing listener, was not called.
    EXPECT_TRUE(trace.empty());
}

TEST_F(LeanEventBusTest, MissingOwnerAndForeignEventNumbersAreRefused) {
    EXPECT_THROW(TweenExt::Add(nullptr, Sliced, [] {}), engine::NullReferenceError);
    Listener& a = Make("a");
    // The casts make numbers outside the event range, one above and one below. Adding and raising
    // both have to refuse them with an error.
    EXPECT_THROW(TweenExt::Add(&a, static_cast<LeanEvent>(10), [] {}), engine::OutOfRangeError);
    EXPECT_THROW(TweenExt::dispatch(nullptr, static_cast<LeanEvent>(-1)), engine::OutOfRangeError);
}

}  // namespace
