// The knife's components as content writes them: steering, culling and the shock wave.

#include <gtest/gtest.h>

#include "game/game_components.h"
#include "game/knife/cull_object.h"
#include "game/knife/cull_trigger.h"
#include "game/knife/joystick_input.h"
#include "game/knife/shock_wave.h"
#include "game/knife/slice_collider.h"
#include "platform/content/scene_loader.h"
#include "platform/scene/world.h"
#include "platform/trails/trail_renderer.h"
#include "platform/ui/method_registry.h"
#include "tests/support/registered_components.h"
#include "tests/support/test_world.h"

namespace {

// The documents below name their components by type string, so the game's registration function is
// handed to the base fixture as its template argument.
class KnifeComponentsTest : public engine::testing::RegisteredComponentsTest<&RegisterGameComponents> {};

TEST_F(KnifeComponentsTest, TheSteeringAndCullingComponentsLoadAndTheGroupWakesOnCommand) {
    const engine::LoadResult result = engine::LoadSceneDocument(engine::Json::parse(R"({"objects": [
        {"name": "Ball"},
        {"name": "Pad", "components": [
            {"type": "Joystick"},
            {"type": "JoystickInput", "fields": {"target": "Ball", "moveSpeed": 3}}]},
        {"name": "Ahead", "components": [{"type": "CullTrigger"}]},
        {"name": "Group", "components": [{"type": "BoxCollider"}, {"type": "CullObject"}],
         "children": [{"name": "Part"}]}]})"),
                                                                "steering.json");
    // The document must have loaded before the scene is searched, and a failure prints the
    // loader's own message.
    ASSERT_TRUE(result.ok()) << result.error;
    auto& scene = engine::World::Current();
    const auto* input = scene.FindObjectOfType<JoystickInput>();
    ASSERT_NE(input, nullptr);
    EXPECT_FLOAT_EQ(input->moveSpeed, 3.0f);
    // The field was written as the object name "Ball", so a set target shows that the name was
    // resolved to an object in the scene.
    EXPECT_TRUE(input->target);
    ASSERT_NE(scene.FindObjectOfType<CullTrigger>(), nullptr);
    auto* cull = scene.FindObjectOfType<CullObject>();
    ASSERT_NE(cull, nullptr);
    // The count is asserted first because the following lines use child 0 without a check.
    ASSERT_EQ(cull->transform().childCount(), 1);
    EXPECT_FALSE(cull->transform().GetChild(0)->gameObject()->activeSelf());
    // The method is called by its name as a string. The result says that the name was found, and
    // the next line shows that the call had its effect.
    EXPECT_EQ(engine::MethodRegistry::Call(*cull, "Enable"), engine::MethodCallResult::Called);
    EXPECT_TRUE(cull->transform().GetChild(0)->gameObject()->activeSelf());
}

TEST_F(KnifeComponentsTest, ADesignerSendsTheShockWaveWithPulse) {
    // References are written as object names: "Wave/Volume" is a path from parent to child, while
    // "Wave" is the object that carries the component itself. The volume starts inactive, so its
    // active flag after Pulse comes from the pulse.
    Load(R"(
        {"name": "Wave", "components": [{"type": "TrailRenderer"},
            {"type": "ShockWave", "fields": {"collider": "Wave/Volume", "trailRenderer": "Wave", "offset": 4, "time": 0.5}}],
         "children": [{"name": "Volume", "active": false, "components": [{"type": "SliceCollider"}]}]})");
    world.Step();  // started: the trail stops emitting
    auto& wave = *engine::World::Current().FindObjectOfType<ShockWave>();
    ASSERT_EQ(engine::MethodRegistry::Call(wave, "Pulse"), engine::MethodCallResult::Called);
    EXPECT_TRUE(wave.trailRenderer->emitting);
    EXPECT_TRUE(wave.collider->gameObject().activeSelf());
    // 0.6 s outlasts the wave's time of 0.5 s, so the wave has covered its whole offset, from
    // local z 0 to 4, and has switched its trail and volume off.
    world.StepSeconds(0.6);
    EXPECT_NEAR(wave.transform().localPosition().z, 4.0f, 1e-4f);
    EXPECT_FALSE(wave.trailRenderer->emitting);
    EXPECT_FALSE(wave.collider->gameObject().activeSelf());
}

}  // namespace
