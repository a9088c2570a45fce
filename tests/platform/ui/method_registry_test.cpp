/*
 * Exercises calling a component's method by name, with the argument held in a CallbackArgument.
 * The fixture registers four Launcher methods, and Launcher logs its calls, so a test can compare
 * both the result code and what really ran. A refused call must leave the log empty. The second
 * test covers SetEnabled and SetActive, names that the fixture doesn't register itself.
 */
#include "platform/ui/method_registry.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/scene/game_object.h"
#include "tests/support/test_world.h"

namespace engine {
namespace {

struct Launcher : Behaviour {
    std::vector<std::string> calls;
    void Reload() { calls.push_back("Reload"); }
    bool LoadLevel(int index) {
        calls.push_back("LoadLevel " + std::to_string(index));
        return true;
    }
    void SetDelay(float seconds) { calls.push_back("SetDelay " + std::to_string(seconds)); }
    void Say(const std::string& text) { calls.push_back("Say " + text); }
};
// Nothing is registered for this type, so a call on it succeeds just when the lookup also accepts
// methods registered for its base.
struct FancyLauncher : Launcher {};

class MethodRegistryTest : public ::testing::Test {
  protected:
    // Runs before every test, so the same names are registered again when both tests share a
    // process. Repeating a registration has to be harmless, and must not make a method run twice.
    void SetUp() override {
        MethodRegistry::Register<Launcher>("Reload", &Launcher::Reload);
        MethodRegistry::Register<Launcher>("LoadLevel", &Launcher::LoadLevel);
        MethodRegistry::Register<Launcher>("SetDelay", &Launcher::SetDelay);
        MethodRegistry::Register<Launcher>("Say", &Launcher::Say);
    }
    TestWorld world;
};

TEST_F(MethodRegistryTest, CallsARegisteredMethodByNameWithAMatchingArgument) {
    struct Case {
        std::string method;
        CallbackArgument argument;
        MethodCallResult result;
        std::string call;  // what the launcher then records, if anything
    };
    // Conversion goes one way: the int 2 is accepted for a float, but 2.0f is refused for an int
    // even though it is whole. Empty braces mean no argument, which suits Reload and is wrong for
    // LoadLevel. LoadLevel's bool return value does not affect the result code.
    const std::vector<Case> cases = {
        {"Reload", {}, MethodCallResult::Called, "Reload"},
        {"LoadLevel", 2, MethodCallResult::Called, "LoadLevel 2"},
        {"SetDelay", 0.5f, MethodCallResult::Called, "SetDelay 0.500000"},
        {"SetDelay", 2, MethodCallResult::Called, "SetDelay 2.000000"},  // a whole number serves a float
        {"Say", std::string("hi"), MethodCallResult::Called, "Say hi"},
        {"LoadLevel", 2.0f, MethodCallResult::WrongArgument, ""},
        {"LoadLevel", {}, MethodCallResult::WrongArgument, ""},
        {"Reload", true, MethodCallResult::WrongArgument, ""},
        {"Explode", {}, MethodCallResult::NoSuchMethod, ""},
    };
    // On the component itself, on a derived one, and on the scene object that carries it.
    for (const int form : {0, 1, 2}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.method + " form " + std::to_string(form));
            // A new object for each case starts with an empty log, so one case's call can't be
            // mistaken for another's.
            GameObject& object = world.Create("Launcher");
            Launcher& launcher =
                form == 1 ? object.AddComponent<FancyLauncher>() : object.AddComponent<Launcher>();
            // With form 2 the target is the GameObject, which has no Reload of its own, so the
            // registry must find the Launcher among its components.
            Object& target = form == 2 ? static_cast<Object&>(object) : launcher;
            EXPECT_EQ(MethodRegistry::Call(target, c.method, c.argument), c.result);
            EXPECT_EQ(launcher.calls, c.call.empty() ? std::vector<std::string>{} : std::vector{c.call});
        }
    }
}

TEST_F(MethodRegistryTest, SceneObjectsAndBehavioursCanBeSwitchedByName) {
    GameObject& panel = world.Create("Panel");
    Launcher& launcher = panel.AddComponent<Launcher>();
    EXPECT_EQ(MethodRegistry::Call(launcher, "SetEnabled", false), MethodCallResult::Called);
    EXPECT_FALSE(launcher.enabled());
    EXPECT_EQ(MethodRegistry::Call(panel, "SetActive", false), MethodCallResult::Called);
    EXPECT_FALSE(panel.activeSelf());
    // A bool parameter takes no int, not even 1, so numbers are not read as truth values.
    EXPECT_EQ(MethodRegistry::Call(panel, "SetActive", 1), MethodCallResult::WrongArgument);
}

}  // namespace
}  // namespace engine
