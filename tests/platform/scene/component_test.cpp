/*
 * Tests what a component knows of its object and what happens when one of its hooks throws.
 * Components are added to objects in a TestWorld, and HookRecorder components write each hook they
 * get into a shared trace. The throwing tests compare that trace with the captured log: an
 * exception must become one logged error, and the remaining hooks must still run.
 */
#include "platform/scene/component.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/base/errors.h"
#include "platform/base/log.h"
#include "platform/physics/box_collider.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "tests/support/hook_recorder.h"
#include "tests/support/test_world.h"

namespace sudsy_test {
// Declared outside engine, so the name test has a foreign namespace to see removed.
struct Blade : engine::Component {};
template <class T>
struct Holder : engine::Behaviour {};
}  // namespace sudsy_test

namespace engine {
namespace {

using ::testing::IsSupersetOf;

class ComponentTest : public ::testing::Test {
  protected:
    // Members are destroyed in reverse order, so the trace outlives the world and the recorders in
    // it that write here.
    Trace trace;
    TestWorld world;
};

struct Renamed : Component {
    std::string TypeName() const override { return "Knife Blade"; }
};

TEST_F(ComponentTest, DebugNameIsTheObjectAndTheBareTypeName) {
    GameObject& knife = CreateGameObject("Knife");
    EXPECT_EQ(knife.AddComponent<sudsy_test::Blade>().DebugName(), "Knife (Blade)");
    // Only the outer qualifier goes; the template argument keeps its own.
    EXPECT_EQ(knife.AddComponent<sudsy_test::Holder<sudsy_test::Blade>>().TypeName(),
              "Holder<sudsy_test::Blade>");
    EXPECT_EQ(knife.AddComponent<Renamed>().DebugName(), "Knife (Knife Blade)");
    EXPECT_EQ(&knife.GetComponent<sudsy_test::Blade>()->gameObject(), &knife);
    EXPECT_EQ(&knife.GetComponent<Renamed>()->transform(), &knife.transform());
}

TEST_F(ComponentTest, ExistsOnlyThroughAddComponent) {
    // Without AddComponent there is no object to belong to, and construction itself throws.
    EXPECT_THROW(sudsy_test::Blade{}, InvalidOperationError);
}

// A component whose constructor already uses its object, as authored defaults may.
struct NamedAfterObject : Component {
    // This initialiser runs during construction, after the Component base is built, so
    // gameObject() must already answer by then.
    std::string label = gameObject().name + " label";
};

TEST_F(ComponentTest, KnowsItsObjectFromTheConstructorOn) {
    EXPECT_EQ(CreateGameObject("Toast").AddComponent<NamedAfterObject>().label, "Toast label");
}

TEST_F(ComponentTest, AThrowingHookIsLoggedAndEndsOnlyThatCall) {
    const std::vector<std::string> hooks = {"Awake",  "OnEnable",   "Start",     "FixedUpdate",
                                            "Update", "LateUpdate", "OnDisable", "OnDestroy"};
    // Made once, outside the loop, as the other party in every round's trigger call.
    Collider& soap = CreateGameObject("Soap").AddComponent<BoxCollider>();
    for (const std::string& hook : hooks) {
        SCOPED_TRACE(hook);
        trace.clear();
        LogCapture log;
        GameObject& bomb = CreateGameObject("Bomb");
        bomb.SetActive(false);  // so that the throw is in place before Awake and OnEnable
        // The recorder has to note a hook before running its callback, since the checks below
        // expect the throwing hook's own name in the trace.
        bomb.AddComponent<HookRecorder>(trace, "bomb").On(hook, [] { throw std::runtime_error("boom"); });
        bomb.AddComponent<HookRecorder>(trace, "neighbour");
        bomb.SetActive(true);
        world.Step(2);  // the second frame has a physics step
        // Sent by hand, so the hook does not depend on two shapes really overlapping.
        world.world().SendTriggerEnter(bomb, soap);
        Destroy(bomb);
        // Destruction waits for the frame, so this step brings OnDestroy into the trace before it
        // is read.
        world.Step();

        EXPECT_TRUE(log.Contains("Bomb (HookRecorder): " + hook + " threw: boom"));
        // One error per call of that hook, and none from anywhere else.
        EXPECT_EQ(log.Count(LogLevel::Error), std::count(trace.begin(), trace.end(), "bomb." + hook));
        // The bomb's other hooks, and everything its neighbour gets, still happen.
        EXPECT_THAT(trace, IsSupersetOf({"bomb.Awake", "bomb.OnEnable", "bomb.Start", "bomb.FixedUpdate",
                                         "bomb.Update", "bomb.LateUpdate", "bomb.OnTriggerEnter",
                                         "bomb.OnDisable", "bomb.OnDestroy", "neighbour.Update",
                                         "neighbour.OnTriggerEnter", "neighbour.OnDestroy"}));
    }
}

TEST_F(ComponentTest, AnEngineErrorInAHookIsLoggedLikeAnyOther) {
    LogCapture log;
    // Using an unset reference throws an engine error, which must reach the log with its message
    // intact.
    Ref<GameObject> never;
    CreateGameObject("Lonely").AddComponent<HookRecorder>(trace, "a").On("Update", [&] {
        never->SetActive(false);
    });
    world.Step();
    EXPECT_TRUE(log.Contains("Lonely (HookRecorder): Update threw: this reference was never set"));
}

TEST_F(ComponentTest, BehaviourReportsActiveAndEnabled) {
    GameObject& g = CreateGameObject();
    auto& b = g.AddComponent<HookRecorder>(trace, "b");
    EXPECT_TRUE(b.isActiveAndEnabled());
    b.SetEnabled(false);
    EXPECT_FALSE(b.enabled());
    EXPECT_FALSE(b.isActiveAndEnabled());
    b.SetEnabled(true);
    // Only the object is switched off here; the behaviour keeps its own flag, so enabled() and
    // isActiveAndEnabled() part ways.
    g.SetActive(false);
    EXPECT_TRUE(b.enabled());
    EXPECT_FALSE(b.isActiveAndEnabled());
}

}  // namespace
}  // namespace engine
