/*
 * Tests when hooks run as objects and behaviours are switched on and off, and what component
 * lookups find in a hierarchy. The hook test is a table: each case builds a small scene, pokes it,
 * and leaves a trace that must equal the expected list in content and order. The lookup test
 * builds one tree with an inactive branch and asks it questions downwards, upwards and on single
 * objects. Scenes come from CreateGameObject, which needs the fixture's world to be alive.
 */
#include "platform/scene/game_object.h"

#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/hook_recorder.h"
#include "tests/support/test_world.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

class GameObjectTest : public ::testing::Test {
  protected:
    // Declared before the world and so destroyed after it, because recorders in the world write to
    // it.
    Trace trace;
    TestWorld world;
};

// One scene with the exact hooks it should cause. Cases share no state, since the loop below gives
// each a restarted world and an empty trace.
struct ActivityCase {
    std::string name;
    // Builds and pokes a small scene; the trace it leaves must match `expected`.
    std::function<void(Trace&)> run;
    // The whole trace in order, including any markers the case pushes itself; an empty list means
    // that no hook may run.
    std::vector<std::string> expected;
};

TEST_F(GameObjectTest, HooksFollowActivityAndEnabledFlags) {
    const std::vector<ActivityCase> cases = {
        {"adding to an active object wakes and enables at once",
         [](Trace& t) { CreateGameObject().AddComponent<HookRecorder>(t, "a"); },
         {"a.Awake", "a.OnEnable"}},
        {"adding to an inactive object waits for its activation",
         [](Trace& t) {
             GameObject& g = CreateGameObject();
             g.SetActive(false);
             g.AddComponent<HookRecorder>(t, "a");
             // A marker from the test itself: hooks listed before it ran too early, and hooks
             // after it came from the activation.
             t.push_back("activate");
             g.SetActive(true);
         },
         {"activate", "a.Awake", "a.OnEnable"}},
        {"an active child under an inactive parent waits for the parent",
         [](Trace& t) {
             GameObject& parent = CreateGameObject();
             GameObject& child = CreateGameObject();
             parent.SetActive(false);
             // The child keeps its own active flag here, so the parent alone is what holds Awake
             // back.
             child.transform().SetParent(&parent.transform());
             child.AddComponent<HookRecorder>(t, "a");
             t.push_back("activate parent");
             parent.SetActive(true);
         },
         {"activate parent", "a.Awake", "a.OnEnable"}},
        {"a behaviour disabled before activation wakes but is not enabled",
         [](Trace& t) {
             GameObject& g = CreateGameObject();
             g.SetActive(false);
             auto& a = g.AddComponent<HookRecorder>(t, "a");
             // Awake depends on the object being active, while OnEnable also needs this flag, so
             // the activation below gives Awake alone.
             a.SetEnabled(false);
             g.SetActive(true);
             t.push_back("enable");
             a.SetEnabled(true);
         },
         {"a.Awake", "enable", "a.OnEnable"}},
        {"deactivating reaches descendants, parents first, and reactivating returns",
         [](Trace& t) {
             GameObject& parent = CreateGameObject();
             GameObject& child = CreateGameObject();
             child.transform().SetParent(&parent.transform());
             // The child's recorder is added before the parent's, so a parent-first trace cannot
             // come from the order of adding.
             child.AddComponent<HookRecorder>(t, "child");
             parent.AddComponent<HookRecorder>(t, "parent");
             // Drops the Awake and OnEnable calls of the setup, so that the expected list starts
             // with the toggle.
             t.clear();
             parent.SetActive(false);
             parent.SetActive(true);
         },
         {"parent.OnDisable", "child.OnDisable", "parent.OnEnable", "child.OnEnable"}},
        {"a disabled behaviour hears nothing when its object toggles",
         [](Trace& t) {
             GameObject& g = CreateGameObject();
             // The OnDisable in the expected list comes from this call; the two toggles below must
             // add nothing to it.
             g.AddComponent<HookRecorder>(t, "a").SetEnabled(false);
             g.SetActive(false);
             g.SetActive(true);
         },
         {"a.Awake", "a.OnEnable", "a.OnDisable"}},
        {"an inactive child stays quiet while its parent toggles",
         [](Trace& t) {
             GameObject& parent = CreateGameObject();
             GameObject& child = CreateGameObject();
             child.transform().SetParent(&parent.transform());
             child.AddComponent<HookRecorder>(t, "child");
             // The OnDisable this causes is wiped by the clear below. With its own flag off, the
             // child is inactive whatever its parent does.
             child.SetActive(false);
             t.clear();
             parent.SetActive(false);
             parent.SetActive(true);
         },
         {}},
        {"SetEnabled on an inactive object runs no hooks",
         [](Trace& t) {
             GameObject& g = CreateGameObject();
             auto& a = g.AddComponent<HookRecorder>(t, "a");
             g.SetActive(false);
             t.clear();
             // The flag really changes twice, but an inactive object has no enabled behaviours to
             // tell, so neither change is heard.
             a.SetEnabled(false);
             a.SetEnabled(true);
         },
         {}},
        {"re-parenting under an inactive parent disables, back to the root enables",
         [](Trace& t) {
             GameObject& hidden = CreateGameObject();
             hidden.SetActive(false);
             GameObject& g = CreateGameObject();
             g.AddComponent<HookRecorder>(t, "a");
             t.clear();
             // The object's own flag is never touched: the new ancestor alone makes it inactive,
             // and leaving that ancestor makes it active again.
             g.transform().SetParent(&hidden.transform());
             g.transform().SetParent(nullptr);
         },
         {"a.OnDisable", "a.OnEnable"}},
        {"repeating the current state calls nothing",
         [](Trace& t) {
             GameObject& g = CreateGameObject();
             auto& a = g.AddComponent<HookRecorder>(t, "a");
             t.clear();
             // Both flags are already on, so neither write is a change. A setter that called hooks
             // without comparing first would give a second OnEnable.
             g.SetActive(true);
             a.SetEnabled(true);
         },
         {}},
        {"a component waiting for destruction is not woken by activation",
         [](Trace& t) {
             GameObject& g = CreateGameObject();
             g.SetActive(false);
             // Never awake and already given up, so activation has to pass it by. No frame is
             // stepped afterwards, so the case shows nothing about the destruction itself.
             Destroy(g.AddComponent<HookRecorder>(t, "a"));
             g.SetActive(true);
         },
         {}},
        {"destroyed in its own Awake, it is never enabled",
         [](Trace& t) {
             GameObject& g = CreateGameObject();
             g.SetActive(false);
             auto& a = g.AddComponent<HookRecorder>(t, "a");
             // The callback runs inside the SetActive call below, while the captured reference is
             // still in scope. Activation must look at the component again after Awake, or
             // OnEnable would follow.
             a.On("Awake", [&a] { Destroy(a); });
             g.SetActive(true);
         },
         {"a.Awake"}},
        {"an Awake that switches a parent off holds OnEnable back until the parent is on again",
         [](Trace& t) {
             GameObject& parent = CreateGameObject();
             GameObject& g = CreateGameObject();
             g.transform().SetParent(&parent.transform());
             g.SetActive(false);
             // The parent goes off halfway through the child's activation, so activity in the
             // hierarchy has to be read again after Awake. The child's own flag stays on, which is
             // why switching the parent on later is enough, and Awake is not repeated.
             g.AddComponent<HookRecorder>(t, "a").On("Awake", [&parent] { parent.SetActive(false); });
             g.SetActive(true);
             t.push_back("parent on");
             parent.SetActive(true);
         },
         {"a.Awake", "parent on", "a.OnEnable"}},
        {"an Awake that destroys a parent is never enabled",
         [](Trace& t) {
             GameObject& parent = CreateGameObject();
             GameObject& g = CreateGameObject();
             g.transform().SetParent(&parent.transform());
             g.SetActive(false);
             // The component itself is not destroyed here, only an ancestor, yet that must hold
             // back OnEnable just as its own destruction does.
             g.AddComponent<HookRecorder>(t, "a").On("Awake", [&parent] { Destroy(parent); });
             g.SetActive(true);
         },
         {"a.Awake"}},
        {"an Awake that disables its own component is not enabled",
         [](Trace& t) {
             GameObject& g = CreateGameObject();
             g.SetActive(false);
             auto& a = g.AddComponent<HookRecorder>(t, "a");
             // The enabled flag counts as it stands after Awake, not as it stood when the
             // activation began.
             a.On("Awake", [&a] { a.SetEnabled(false); });
             g.SetActive(true);
         },
         {"a.Awake"}},
        {"switching off inside OnEnable is honoured at once",
         [](Trace& t) {
             GameObject& g = CreateGameObject();
             g.SetActive(false);
             auto& a = g.AddComponent<HookRecorder>(t, "a");
             // The nested call is answered inside OnEnable, so OnDisable follows it in the trace
             // without waiting for a frame.
             a.On("OnEnable", [&a] { a.SetEnabled(false); });
             g.SetActive(true);
         },
         {"a.Awake", "a.OnEnable", "a.OnDisable"}},
    };
    for (const ActivityCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The restart comes before the clear, so that hooks run by the end of the previous scene
        // cannot count towards this case.
        world.Restart();
        trace.clear();
        c.run(trace);
        EXPECT_THAT(trace, ElementsAreArray(c.expected));
    }
}

// Special derives from Mark, so a search for Mark finds both kinds and a search for Special finds
// only its own.
struct Mark : Behaviour {};
struct Special : Mark {};

TEST_F(GameObjectTest, ComponentLookupsFollowTypeOrderAndActivity) {
    // root [Mark] -> hidden (inactive) [Special] -> deep [Mark]
    //             -> shown [Mark, Special]
    GameObject& root = CreateGameObject("root");
    GameObject& hidden = CreateGameObject("hidden");
    GameObject& deep = CreateGameObject("deep");
    GameObject& shown = CreateGameObject("shown");
    hidden.transform().SetParent(&root.transform());
    deep.transform().SetParent(&hidden.transform());
    shown.transform().SetParent(&root.transform());
    auto& rootMark = root.AddComponent<Mark>();
    auto& hiddenSpecial = hidden.AddComponent<Special>();
    auto& deepMark = deep.AddComponent<Mark>();
    auto& shownMark = shown.AddComponent<Mark>();
    auto& shownSpecial = shown.AddComponent<Special>();
    // This also makes deep inactive in the hierarchy, although its own flag stays on.
    hidden.SetActive(false);

    EXPECT_EQ(shown.GetComponent<Mark>(), &shownMark);  // a Special is a Mark too, but comes second
    // Results on one object come in the order of adding.
    EXPECT_THAT(shown.GetComponents<Mark>(), ElementsAre(&shownMark, &shownSpecial));
    EXPECT_EQ(root.GetComponent<Special>(), nullptr);
    const auto isSpecial = [](const Component& c) { return dynamic_cast<const Special*>(&c) != nullptr; };
    EXPECT_EQ(shown.FindComponent([](const Component&) { return true; }), &shownMark);  // the first added
    EXPECT_EQ(shown.FindComponent(isSpecial), &shownSpecial);
    EXPECT_EQ(root.FindComponent(isSpecial), nullptr);  // only the object's own are looked at

    // Inactive objects are skipped by default, so the nearer match on hidden is passed over for
    // the one on shown.
    EXPECT_EQ(root.GetComponentInChildren<Special>(), &shownSpecial);
    EXPECT_EQ(root.GetComponentInChildren<Special>(true), &hiddenSpecial);
    EXPECT_THAT(root.GetComponentsInChildren<Mark>(), ElementsAre(&rootMark, &shownMark, &shownSpecial));
    // The walk is depth first: deep, below hidden, comes before shown, which is hidden's later
    // sibling.
    EXPECT_THAT(root.GetComponentsInChildren<Mark>(true),
                ElementsAre(&rootMark, &hiddenSpecial, &deepMark, &shownMark, &shownSpecial));
    // The object asked has a Mark of its own, but its inactive parent rules it out too, so the
    // search finds nothing.
    EXPECT_EQ(deep.GetComponentInChildren<Mark>(), nullptr);

    EXPECT_EQ(deep.GetComponentInParent<Special>(), nullptr);
    // With inactive objects included, the search climbs one level from deep and finds the Special
    // on hidden.
    EXPECT_EQ(deep.GetComponentInParent<Special>(true), &hiddenSpecial);
    // The search upwards begins with the object itself, so the Mark on root is not reached.
    EXPECT_EQ(shown.GetComponentInParent<Mark>(), &shownMark);
}

TEST_F(GameObjectTest, ActiveInHierarchyNeedsEveryAncestor) {
    GameObject& grandparent = CreateGameObject();
    GameObject& parent = CreateGameObject();
    GameObject& child = CreateGameObject();
    parent.transform().SetParent(&grandparent.transform());
    child.transform().SetParent(&parent.transform());
    grandparent.SetActive(false);
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    // Switching the top back on is enough, because the flags of the objects between were never
    // changed.
    grandparent.SetActive(true);
    EXPECT_TRUE(child.activeInHierarchy());
    EXPECT_TRUE(child.CompareTag("Untagged"));
    EXPECT_EQ(child.DebugName(), "GameObject");
}

}  // namespace
}  // namespace engine
