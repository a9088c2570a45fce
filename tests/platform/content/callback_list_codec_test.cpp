/*
 * Loads small scenes whose buttons carry lists of calls in JSON, presses the buttons and looks at
 * what was called. The method names and the component type must be registered before a scene is
 * loaded, which the fixture does. A test controller notes each call with its argument, so one list
 * shows the order and the converted values. The last test feeds in malformed bindings and expects
 * an error that names the exact place in the file.
 */
#include "platform/ui/callback_list_codec.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/base/log.h"
#include "platform/content/component_registry.h"
#include "platform/content/instantiate.h"
#include "platform/content/object_path.h"
#include "platform/content/scene_loader.h"
#include "platform/engine_components.h"
#include "platform/ui/button.h"
#include "platform/ui/method_registry.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/test_world.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Has one method for each kind of argument a binding can carry here: none, a whole number, a
// fraction and a text. SetActive in the scene covers the boolean.
class PanelController : public Behaviour {
  public:
    std::vector<std::string> calls;
    void NextLevel() { calls.push_back("NextLevel"); }
    void SetLevel(int level) { calls.push_back("SetLevel " + std::to_string(level)); }
    // std::to_string writes six decimals, so 0.5 is noted as "0.500000".
    void SetDelay(float seconds) { calls.push_back("SetDelay " + std::to_string(seconds)); }
    void Say(const std::string& text) { calls.push_back("Say " + text); }
};

// A controller at the top and a menu whose button calls into both the menu and the controller.
const char* const kMenuScene = R"({"objects": [
  {"name": "UI", "components": [{"type": "PanelController"}]},
  {"name": "Canvas", "children": [
    {"name": "Panels", "children": [{"name": "Win"}]},
    {"name": "Next", "components": [{"type": "Button", "fields": {"onClick": [
      {"target": "Canvas/Panels/Win", "method": "SetActive", "argument": false},
      {"target": {"object": "UI", "component": "PanelController"}, "method": "NextLevel"},
      {"target": "UI", "method": "SetLevel", "argument": 3},
      {"target": "UI", "method": "Explode"},
      {"target": "UI", "method": "SetDelay", "argument": 0.5},
      {"target": "UI", "method": "Say", "argument": "hi"}]}}]}]}
]})";

class CallbackListCodecTest : public ::testing::Test {
  protected:
    // Runs before every test. Loading finds "PanelController" through the component registry, and
    // pressing finds the methods through the method registry; a method left out here would be
    // reported like 'Explode' in the scene.
    CallbackListCodecTest() {
        RegisterEngineComponents();
        ComponentRegistry::Register<PanelController>("PanelController");
        MethodRegistry::Register<PanelController>("NextLevel", &PanelController::NextLevel);
        MethodRegistry::Register<PanelController>("SetLevel", &PanelController::SetLevel);
        MethodRegistry::Register<PanelController>("SetDelay", &PanelController::SetDelay);
        MethodRegistry::Register<PanelController>("Say", &PanelController::Say);
    }

    // Throws when the path leads nowhere, because a function that returns a reference can't use
    // ASSERT. The test then fails with the path and the reason instead of going on with a null
    // pointer.
    static GameObject& At(GameObject& root, const std::string& path) {
        std::string why;
        GameObject* found = FindChildByPath(root, path, why);
        if (found == nullptr) throw std::runtime_error(path + ": " + why);
        return *found;
    }

    ContentFolder content;
    TestWorld world;
};

TEST_F(CallbackListCodecTest, AnAuthoredClickCallsMethodsByNameOnOtherObjectsAfterLoadAndAfterCloning) {
    content.Write("scenes/menu.json", kMenuScene);
    const LoadResult loaded = LoadSceneFile("scenes/menu.json");
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    // The loaded objects come in the order of the file: "UI" is 0 and "Canvas" is 1.
    auto& controller = *loaded.objects[0]->GetComponent<PanelController>();
    GameObject& canvas = *loaded.objects[1];

    {
        LogCapture log;  // the unknown method is only found out when the list runs
        EXPECT_TRUE(At(canvas, "Next").GetComponent<Button>()->Press());
        EXPECT_TRUE(log.Contains("has no method 'Explode'"));
    }
    EXPECT_FALSE(At(canvas, "Panels/Win").activeSelf());
    // The unknown method sits in the middle of the list, so the last two entries prove that a
    // failed call does not stop the ones after it.
    EXPECT_THAT(controller.calls, ElementsAre("NextLevel", "SetLevel 3", "SetDelay 0.500000", "Say hi"));

    // The clone's button works on the clone's panel; the controller outside the tree stays shared.
    At(canvas, "Panels/Win").SetActive(true);
    // Both the panel and the notes are set back first, so that what follows can only come from the
    // clone's button.
    controller.calls.clear();
    // Only the canvas is cloned. A target inside it must move to the copy, while "UI" lies outside
    // and must go on meaning the original.
    GameObject& copy = Instantiate(canvas);
    {
        LogCapture log;
        At(copy, "Next").GetComponent<Button>()->Press();
    }
    EXPECT_FALSE(At(copy, "Panels/Win").activeSelf());
    EXPECT_TRUE(At(canvas, "Panels/Win").activeSelf());
    // Of the six bindings, SetActive goes to the panel and 'Explode' fails, which leaves four
    // calls for the controller.
    EXPECT_EQ(controller.calls.size(), 4u);
}

TEST_F(CallbackListCodecTest, AnOverrideReplacesThePrefabsBindings) {
    content.Write("prefabs/menu.json", R"({"root": {"name": "Menu", "children": [
        {"name": "Win"},
        {"name": "Next", "components": [{"type": "Button", "fields": {"onClick": [
            {"target": "Menu/Win", "method": "SetActive", "argument": false}]}}]}]}})");
    content.Write("scenes/menus.json", R"({"objects": [
        {"name": "UI", "components": [{"type": "PanelController"}]},
        {"prefab": "prefabs/menu.json", "name": "Plain"},
        {"prefab": "prefabs/menu.json", "name": "Changed", "overrides": {"Next": {"Button": {"onClick": [
            {"target": "UI", "method": "NextLevel"}]}}}}]})");
    const LoadResult loaded = LoadSceneFile("scenes/menus.json");
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    auto& controller = *loaded.objects[0]->GetComponent<PanelController>();
    GameObject& plain = *loaded.objects[1];
    GameObject& changed = *loaded.objects[2];

    At(plain, "Next").GetComponent<Button>()->Press();
    At(changed, "Next").GetComponent<Button>()->Press();
    EXPECT_FALSE(At(plain, "Win").activeSelf());
    // The prefab's own binding would have hidden this panel, so its staying active shows that the
    // binding is gone.
    EXPECT_TRUE(At(changed, "Win").activeSelf());
    EXPECT_THAT(controller.calls, ElementsAre("NextLevel"));
    // One, not two: the override takes the place of the whole list rather than adding to it.
    EXPECT_EQ(At(changed, "Next").GetComponent<Button>()->onClick.bindingCount(), 1);
}

TEST_F(CallbackListCodecTest, ABadBindingIsRefusedAtItsPointer) {
    struct Case {
        std::string onClick;
        // The part of the message after the field's pointer. It starts with "/0" or "/1" when a
        // single binding is at fault, and with ":" when the value as a whole is.
        std::string error;
    };
    const std::vector<Case> cases = {
        {R"({"target": "UI", "method": "NextLevel"})", ": expected an array of bindings"},
        {R"([{"method": "NextLevel"}])", R"(/0: a binding needs "target", the object it calls)"},
        {R"([{"target": "UI"}])", R"(/0: a binding needs "method", the name of the method it calls)"},
        {R"([{"target": "UI", "method": ""}])",
         R"(/0/method: expected the name of a method, a non-empty string, got a string (""))"},
        {R"([{"target": "UI", "method": "SetLevel", "arg": 3}])",
         R"(/0/arg: unknown key "arg"; a binding takes: target, method, argument)"},
        {R"([{"target": "UI", "method": "SetLevel", "argument": [3]}])",
         "/0/argument: expected true, false, a number or a string"},
        {R"([{"target": "UI", "method": "NextLevel"}, {"target": "UI/Gone", "method": "NextLevel"}])",
         R"(/1/target: the reference "UI/Gone" leads nowhere: no object named "Gone" under "UI")"},
        {R"([{"target": {"object": "UI", "component": "Text"}, "method": "NextLevel"}])",
         R"(/0/target: the reference "UI" leads nowhere: that object has no Text)"},
    };
    // Each list is put into the same scene as the second component of the first object, which
    // gives the fixed pointer /objects/0/components/1 in the expected message.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.onClick);
        content.Write("scenes/bad.json", R"({"objects": [{"name": "UI", "components": [
            {"type": "PanelController"}, {"type": "Button", "fields": {"onClick": )" +
                                             c.onClick + "}}]}]}");
        LogCapture log;
        const LoadResult result = LoadSceneFile("scenes/bad.json");
        EXPECT_THAT(result.error,
                    HasSubstr("scenes/bad.json: /objects/0/components/1/fields/onClick" + c.error));
        // A refused scene must leave nothing behind, although its object and the controller before
        // the button are valid.
        EXPECT_TRUE(world.world().RootObjects().empty());
    }
}

}  // namespace
}  // namespace engine::testing
