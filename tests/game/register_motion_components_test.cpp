// The motion, tracking and eruption components as content writes them: fields by name, commands.
#include <stdexcept>

#include <gtest/gtest.h>

#include "game/feedback/object_erupt.h"
#include "game/game_components.h"
#include "harvo_runtime/approacher.h"
#include "harvo_runtime/auto_facing.h"
#include "harvo_runtime/floating_object.h"
#include "harvo_runtime/last_pos.h"
#include "harvo_runtime/lerp_point.h"
#include "harvo_runtime/vibrator.h"
#include "platform/audio/audio_device.h"
#include "platform/content/scene_loader.h"
#include "platform/engine_components.h"
#include "platform/scene/world.h"
#include "platform/ui/method_registry.h"
#include "tests/support/registered_components.h"
#include "tests/support/test_world.h"

namespace {

using engine::testing::Find;

// Adds nothing to the shared fixture; the name only groups these tests.
class RegisterMotionComponentsTest : public engine::testing::RegisteredComponentsTest {};

// Loads one scene that holds the motion components with authored values, then reads every value
// back from the live component. The keys have to match the registered spellings, such as treashold
// and _x, since scenes refer to fields by these strings.
TEST_F(RegisterMotionComponentsTest, EveryAuthoredFieldLoadsByName) {
    const engine::LoadResult result = engine::LoadSceneDocument(engine::Json::parse(R"({"objects": [
        {"name": "Bob", "components": [
            {"type": "FloatingObject", "fields": {"offset": [0, 0, 2], "duration": 0.5, "autoStart": false}},
            {"type": "Vibrator", "fields": {"shakeAmount": 0.1, "shakeInterval": 0.03, "repeatTimes": 6,
                                            "ignoreTimescale": false, "_x": true, "_y": false, "_z": true}},
            {"type": "Approacher"}]},
        {"name": "Walker", "components": [
            {"type": "LastPos", "fields": {"treashold": 0.05}},
            {"type": "AutoFacing", "fields": {"lastPos": "Walker", "lerpSpeed": 4}}]},
        {"name": "A"}, {"name": "B"},
        {"name": "Mid", "components": [
            {"type": "LerpPoint", "fields": {"startPos": "A", "endPos": "B", "lerpValue": 0.25,
                                             "lerpValue2": 0.75, "updating": false}}]},
        {"name": "Pool", "components": [{"type": "ObjectPool", "fields": {"prefab": "Pool/Coin"}}],
         "children": [{"name": "Coin", "active": false}]},
        {"name": "Sound", "components": [
            {"type": "AudioSource"}, {"type": "RisingPitch"}, {"type": "AudioNode", "fields": {"audioClip": "Plip"}}]},
        {"name": "Erupt", "components": [
            {"type": "ObjectErupt", "fields": {"objectPool": "Pool", "target": "B", "audioCom": "Sound",
                                               "spreadRadius": 2.5}}]}]})"),
                                                                "motion.json");
    // Stops here with the loader's own message, because the lookups below make no sense on a scene
    // that did not load.
    ASSERT_TRUE(result.ok()) << result.error;
    const auto& bob = Find<FloatingObject>();
    // A JSON array of three numbers becomes a vector, in x, y, z order.
    EXPECT_EQ(bob.offset, glm::vec3(0, 0, 2));
    EXPECT_FLOAT_EQ(bob.duration, 0.5f);
    EXPECT_FALSE(bob.autoStart);
    const auto& vibrator = Find<Vibrator>();
    EXPECT_FLOAT_EQ(vibrator.shakeAmount, 0.1f);
    EXPECT_FLOAT_EQ(vibrator.shakeInterval, 0.03f);
    EXPECT_EQ(vibrator.repeatTimes, 6);
    EXPECT_FALSE(vibrator.ignoreTimescale);
    // The axes are authored as true, false, true, so a flag bound to its neighbour would show up
    // here.
    EXPECT_TRUE(vibrator._x);
    EXPECT_FALSE(vibrator._y);
    EXPECT_TRUE(vibrator._z);
    EXPECT_FLOAT_EQ(Find<LastPos>().treashold, 0.05f);
    // The scene gives only the object name "Walker"; the field's type selects the LastPos
    // component on that object. Comparing addresses proves that it is this very component and not
    // a copy.
    EXPECT_EQ(Find<AutoFacing>().lastPos.Get(), &Find<LastPos>());
    EXPECT_FLOAT_EQ(Find<AutoFacing>().lerpSpeed, 4.0f);
    const auto& mid = Find<LerpPoint>();
    // A and B carry no components of their own, so these references go to what each object has by
    // itself, and the name is read back through it.
    EXPECT_EQ(mid.startPos->gameObject()->name, "A");
    EXPECT_EQ(mid.endPos->gameObject()->name, "B");
    EXPECT_FLOAT_EQ(mid.lerpValue, 0.25f);
    EXPECT_FLOAT_EQ(mid.lerpValue2, 0.75f);
    EXPECT_FALSE(mid.updating);
    const auto& erupt = Find<ObjectErupt>();
    // The same kind of lookup by object name, here across objects: "Pool" gives the ObjectPool and
    // "Sound" further down gives the AudioNode, though that object also holds an AudioSource and a
    // RisingPitch.
    EXPECT_EQ(erupt.objectPool.Get(), &Find<engine::ObjectPool>());
    // "Pool/Coin" is a path from parent to child, and it reaches the coin even though the coin is
    // inactive.
    EXPECT_EQ(Find<engine::ObjectPool>().prefab->name, "Coin");
    EXPECT_EQ(erupt.target->gameObject()->name, "B");
    EXPECT_EQ(erupt.audioCom.Get(), &Find<AudioNode>());
    EXPECT_FLOAT_EQ(erupt.spreadRadius, 2.5f);
}

// Calls the commands by name and without arguments, as a button in content would. The scene sets
// little beyond the references the eruption needs, so the rest runs on default values.
TEST_F(RegisterMotionComponentsTest, TheAuthoringCommandsRunWithTheirDefaults) {
    const engine::LoadResult result = engine::LoadSceneDocument(engine::Json::parse(R"({"objects": [
        {"name": "Bob", "components": [{"type": "FloatingObject", "fields": {"autoStart": false}},
                                       {"type": "Vibrator", "fields": {"_y": true}}]},
        {"name": "Target", "transform": {"position": [0, 0, 10]}},
        {"name": "Pool", "components": [{"type": "ObjectPool", "fields": {"prefab": "Pool/Coin"}}],
         "children": [{"name": "Coin", "active": false}]},
        {"name": "Erupt", "components": [
            {"type": "ObjectErupt", "fields": {"objectPool": "Pool", "target": "Target"}}]}]})"),
                                                                "commands.json");
    ASSERT_TRUE(result.ok()) << result.error;
    // Gives the loaded components a frame before any command reaches them.
    world.Step();
    auto& bob = Find<FloatingObject>();
    using engine::MethodCallResult;
    using engine::MethodRegistry;
    EXPECT_EQ(MethodRegistry::Call(bob, "Move"), MethodCallResult::Called);
    // With autoStart off, a running tween can only come from the Move call above.
    EXPECT_TRUE(bob.mainTween.isTweening());
    EXPECT_EQ(MethodRegistry::Call(bob, "Cancel"), MethodCallResult::Called);
    auto& vibrator = Find<Vibrator>();
    EXPECT_EQ(MethodRegistry::Call(vibrator, "Shake"), MethodCallResult::Called);
    // Only _y is switched on in the scene, so the y tween is the one to watch, both for starting
    // here and for stopping after Cancel.
    EXPECT_TRUE(vibrator.shakeTweenY.isTweening());
    EXPECT_EQ(MethodRegistry::Call(vibrator, "Cancel"), MethodCallResult::Called);
    EXPECT_TRUE(vibrator.shakeTweenY.isNotTweening());

    auto& erupt = Find<ObjectErupt>();
    EXPECT_EQ(MethodRegistry::Call(erupt, "Erupt"), MethodCallResult::Called);
    // Erupt is called without arguments, so this also shows that its defaults are enough to start
    // the tween.
    EXPECT_TRUE(erupt.eruptTween.isTweening());
    EXPECT_EQ(MethodRegistry::Call(erupt, "Spread"), MethodCallResult::Called);
    world.StepSeconds(0.6);
    // By now some coins may already be back in the pool, so spawned and pooled are added together.
    // With 0 spawned and 3 pooled, for example, the sum of 3 still proves that coins were made.
    EXPECT_EQ(Find<engine::ObjectPool>().spawnedCount() + Find<engine::ObjectPool>().pooledCount() > 0, true);
    EXPECT_EQ(MethodRegistry::Call(erupt, "RemoveSpawnGroup"), MethodCallResult::Called);
    // The group is emptied first, so the single Spawn below can be checked against an exact count
    // of 1.
    EXPECT_EQ(Find<engine::ObjectPool>().spawnedCount(), 0);
    EXPECT_EQ(MethodRegistry::Call(erupt, "Spawn"), MethodCallResult::Called);
    EXPECT_EQ(Find<engine::ObjectPool>().spawnedCount(), 1);
}

}  // namespace
