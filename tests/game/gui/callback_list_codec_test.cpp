/*
 * Loads small scenes in which a component carries a list of calls written as JSON, then invokes
 * the list and looks at what arrived. Load pastes the list text into a fixed scene of two objects:
 * Caller owns the decoded list, and Board notes the calls that land on it. The tests cover lists
 * that run, lists that are refused and what a clone takes along.
 */
#include "game/gui/callback_list_codec.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/content/component_registry.h"
#include "platform/content/instantiate.h"
#include "platform/content/scene_loader.h"
#include "platform/scene/world.h"
#include "platform/ui/method_registry.h"
#include "tests/support/test_world.h"

namespace {

// What the calls land on: it notes each one.
struct Board : engine::Behaviour {
    std::vector<std::string> notes;
    void Ping() { notes.push_back("ping"); }
    void Say(std::string word) { notes.push_back(word); }
    void Count(int n) { notes.push_back(std::to_string(n)); }
};

// An authored list, as the buttons' screens carry one.
struct Caller : engine::Behaviour {
    // Filled by the loader through the field name "calls" that SetUp registers.
    engine::CallbackList calls;
};

class CallbackListCodecTest : public ::testing::Test {
  protected:
    engine::TestWorld world;

    // The documents name types, fields and methods as strings, so these registrations have to
    // exist before Load runs.
    void SetUp() override {
        engine::ComponentRegistry::Register<Board>("Board");
        engine::ComponentRegistry::Register<Caller>("Caller").Field("calls", &Caller::calls);
        engine::MethodRegistry::Register<Board>("Ping", &Board::Ping);
        engine::MethodRegistry::Register<Board>("Say", &Board::Say);
        engine::MethodRegistry::Register<Board>("Count", &Board::Count);
    }

    // `calls` goes in as raw text and is parsed with the rest, so it must be valid JSON; only its
    // shape may be wrong.
    engine::LoadResult Load(const std::string& calls) {
        return engine::LoadSceneDocument(engine::Json::parse(R"({"objects": [
            {"name": "Board", "components": [{"type": "Board"}]},
            {"name": "Caller", "components": [{"type": "Caller", "fields": {"calls": )" +
                                                             calls + "}}]}]}"),
                                         "calls.json");
    }
    // The result of the search is dereferenced at once, so both finders need a scene that loaded
    // successfully.
    static Board& TheBoard() { return *engine::World::Current().FindObjectOfType<Board>(); }
    static Caller& TheCaller() { return *engine::World::Current().FindObjectOfType<Caller>(); }
};

TEST_F(CallbackListCodecTest, CallsRunInOrderOnObjectsOrNamedComponentsWithTheirArguments) {
    // The null target and the absent target still count as bindings but do nothing when invoked.
    // Six bindings therefore leave three notes and one deactivated object.
    const engine::LoadResult result = Load(R"([
        {"target": "Board", "method": "Ping"},
        {"target": {"object": "Board", "component": "Board"}, "method": "Say", "argument": "hi"},
        {"target": null, "method": "Ping"},
        {"method": "Ping"},
        {"target": "Board", "method": "Count", "argument": 3},
        {"target": "Caller", "method": "SetActive", "argument": false}])");
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(TheCaller().calls.bindingCount(), 6);
    Caller& caller = TheCaller();
    // The last call deactivates the object that owns the list, so it is placed after the calls
    // whose notes are checked.
    caller.calls.Invoke();
    EXPECT_EQ(TheBoard().notes, (std::vector<std::string>{"ping", "hi", "3"}));
    EXPECT_FALSE(caller.gameObject().activeSelf());
}

TEST_F(CallbackListCodecTest, AListThatIsNotOneIsRefused) {
    // Each row breaks one rule: the list is an array, an entry has a method, the method is a
    // string, unknown keys are refused, an argument is not an array, and the target exists in the
    // scene.
    const char* const lists[] = {
        R"({"method": "Ping"})",
        R"([{"target": "Board"}])",
        R"([{"target": "Board", "method": 5}])",
        R"([{"target": "Board", "method": "Ping", "when": 1}])",
        R"([{"target": "Board", "method": "Say", "argument": [1]}])",
        R"([{"target": "Nowhere", "method": "Ping"}])",
    };
    for (const char* list : lists) {
        SCOPED_TRACE(list);
        EXPECT_FALSE(Load(list).ok());
    }
}

TEST_F(CallbackListCodecTest, ACloneKeepsTheAuthoredCallsButNotCodeListeners) {
    ASSERT_TRUE(Load(R"([{"target": "Board", "method": "Ping"}])").ok());
    Caller& original = TheCaller();
    original.calls.AddListener([] {});
    // The copy gets its own list, but its binding still points at the one Board in the scene. Only
    // the copy is invoked, so a single ping is expected.
    Caller& copy = engine::Instantiate(original);
    EXPECT_EQ(copy.calls.bindingCount(), 1);
    EXPECT_EQ(copy.calls.listenerCount(), 0);
    copy.calls.Invoke();
    EXPECT_EQ(TheBoard().notes, (std::vector<std::string>{"ping"}));
}

}  // namespace
