/*
 * Checks a list that calls both code listeners and bindings, which name a method on a component or
 * object. Listeners and the Panel component append to one shared log, so a test fills the list,
 * invokes it and compares the log to see what ran and in which order. Binding by name depends on
 * the method registry, which the fixture fills before each test.
 */
#include "platform/ui/callback_list.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/base/log.h"
#include "platform/scene/game_object.h"
#include "platform/ui/method_registry.h"
#include "tests/support/test_world.h"

namespace engine {
namespace {

using Calls = std::vector<std::string>;

// A component content can bind to: it records the calls it receives.
struct Panel : Behaviour {
    // Not owned. MakePanel must set it before Show runs, as Show does not check for null.
    Calls* calls = nullptr;
    void Show() { calls->push_back(gameObject().name + ".Show"); }
};

class CallbackListTest : public ::testing::Test {
  protected:
    void SetUp() override { MethodRegistry::Register<Panel>("Show", &Panel::Show); }

    Panel& MakePanel(const std::string& name) {
        Panel& panel = world.Create(name).AddComponent<Panel>();
        panel.calls = &calls;
        return panel;
    }
    // The text is captured by value because the listener runs long after this call has returned.
    std::function<void()> Record(std::string what) {
        return [this, what] { calls.push_back(what); };
    }

    // Declared first, so it is destroyed last and outlives the panels and listeners that point to
    // it.
    Calls calls;
    TestWorld world;
    CallbackList list;
};

TEST_F(CallbackListTest, RunsListenersAndBindingsInTheOrderTheyWereAdded) {
    list.AddListener(Record("first"));
    list.AddBinding(&MakePanel("Win"), "Show");
    list.AddListener(Record("third"));
    list.AddBinding(&MakePanel("Fail").gameObject(), "Show");  // an object: its component answers
    list.Invoke();
    EXPECT_EQ(calls, (Calls{"first", "Win.Show", "third", "Fail.Show"}));
}

TEST_F(CallbackListTest, RemovingListenersLeavesTheAuthoredBindings) {
    const auto dropped = list.AddListener(Record("dropped"));
    list.AddListener(Record("kept"));
    list.AddBinding(&MakePanel("Win"), "Show");
    EXPECT_TRUE(list.RemoveListener(dropped));
    // A handle works once; removing it again reports false and changes nothing.
    EXPECT_FALSE(list.RemoveListener(dropped));
    list.Invoke();
    list.RemoveAllListeners();
    list.Invoke();
    list.RemoveAllBindings();
    list.Invoke();
    // The first Invoke gives "kept" and "Win.Show", the second only "Win.Show", and the third
    // nothing.
    EXPECT_EQ(calls, (Calls{"kept", "Win.Show", "Win.Show"}));
    EXPECT_EQ(list.listenerCount() + list.bindingCount(), 0);
}

TEST_F(CallbackListTest, DestroyedOrUnsetTargetsAreSkippedSilently) {
    Panel& gone = MakePanel("Gone");
    GameObject& goneObject = world.Create("GoneObject");
    list.AddBinding(&gone, "Show");
    list.AddBinding(&goneObject, "SetActive", true);
    list.AddBinding(nullptr, "Show");
    list.AddBinding(&MakePanel("Stays"), "Show");
    DestroyImmediate(gone);
    Destroy(goneObject);
    world.Step();  // a Destroy takes effect at the end of the frame

    LogCapture log;
    list.Invoke();
    EXPECT_EQ(calls, Calls{"Stays.Show"});
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(CallbackListTest, AFailingEntryIsLoggedAndTheRestStillRun) {
    list.AddListener([] { throw std::runtime_error("boom"); });
    list.AddBinding(&MakePanel("Win"), "Vanish");    // no such method
    list.AddBinding(&MakePanel("Fail"), "Show", 3);  // Show takes no argument
    list.AddListener(Record("last"));
    LogCapture log;
    // Both failing bindings are found out only here, when the names and arguments are resolved, so
    // the log capture has to be in place before this call.
    list.Invoke();
    EXPECT_EQ(calls, Calls{"last"});
    EXPECT_TRUE(log.Contains("boom"));
    EXPECT_TRUE(log.Contains("Win (Panel) has no method 'Vanish'"));
    EXPECT_TRUE(log.Contains("'Show' on Fail (Panel) takes another argument"));
}

TEST_F(CallbackListTest, ChangesMadeWhileInvokingTakeEffectNextTime) {
    list.AddListener([this] {
        calls.push_back("adder");
        list.AddListener(Record("added"));
    });
    list.AddListener([this] {
        calls.push_back("clearer");
        list.RemoveAllListeners();
    });
    list.AddListener(Record("removed meanwhile"));
    list.Invoke();
    // Adds nothing to the log. The first Invoke ran the three entries it began with, although the
    // second of them cleared the list, and that clearing also took out "added" before it ever ran.
    list.Invoke();
    EXPECT_EQ(calls, (Calls{"adder", "clearer", "removed meanwhile"}));
}

}  // namespace
}  // namespace engine
