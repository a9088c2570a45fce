// Joystick steering and culling as content writes them.
#include <gtest/gtest.h>

#include "game/game_components.h"
#include "game/knife/cull_object.h"
#include "game/knife/cull_trigger.h"
#include "game/knife/joystick_input.h"
#include "platform/content/scene_loader.h"
#include "platform/engine_components.h"
#include "platform/scene/world.h"
#include "platform/ui/method_registry.h"
#include "tests/support/registered_components.h"
#include "tests/support/test_world.h"

namespace {

// Its set-up registers the component types, so a document can name them as strings and the test
// can look them up by C++ type.
class RegisterSteeringComponentsTest : public engine::testing::RegisteredComponentsTest {};

// One load covers plain fields, a reference by object name, and a command. Part is not marked
// inactive in the document, so finding it inactive after the load is the work of CullObject on its
// parent.
TEST_F(RegisterSteeringComponentsTest, TheSteeringAndCullingComponentsLoadAndTheGroupWakesOnCommand) {
    const engine::LoadResult result = engine::LoadSceneDocument(engine::Json::parse(R"({"objects": [
        {"name": "Ball"},
        {"name": "Pad", "components": [
            {"type": "Joystick"},
            {"type": "JoystickInput", "fields": {"target": "Ball", "moveSpeed": 3}}]},
        {"name": "Ahead", "components": [{"type": "CullTrigger"}]},
        {"name": "Group", "components": [{"type": "BoxCollider"}, {"type": "CullObject"}],
         "children": [{"name": "Part"}]}]})"),
                                                                "steering.json");
    ASSERT_TRUE(result.ok()) << result.error;
    auto& scene = engine::World::Current();
    const auto* input = scene.FindObjectOfType<JoystickInput>();
    ASSERT_NE(input, nullptr);
    EXPECT_FLOAT_EQ(input->moveSpeed, 3.0f);
    // The document gives the target as the name "Ball"; a set reference means the name was
    // resolved to that object.
    EXPECT_TRUE(input->target);
    ASSERT_NE(scene.FindObjectOfType<CullTrigger>(), nullptr);
    auto* cull = scene.FindObjectOfType<CullObject>();
    ASSERT_NE(cull, nullptr);
    // Must hold before GetChild(0) is used below.
    ASSERT_EQ(cull->transform().childCount(), 1);
    // No step has run since the load, so the group is already asleep before the first frame.
    EXPECT_FALSE(cull->transform().GetChild(0)->gameObject()->activeSelf());
    EXPECT_EQ(engine::MethodRegistry::Call(*cull, "Enable"), engine::MethodCallResult::Called);
    // Also read without a step: Enable takes effect within the call.
    EXPECT_TRUE(cull->transform().GetChild(0)->gameObject()->activeSelf());
}

}  // namespace
