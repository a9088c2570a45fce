// The feedback's components as content writes them: the slice rewards, the fever bar, the camera
// rig and the eruption (with the motion helpers it is placed among), fields by name and commands.
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "game/feedback/blip.h"
#include "game/feedback/camera_manager.h"
#include "game/feedback/dolly_zoom.h"
#include "game/feedback/fever_bar.h"
#include "game/feedback/object_erupt.h"
#include "game/feedback/positive_feedback.h"
#include "game/feedback/rank_label.h"
#include "game/feedback/screen_shake.h"
#include "game/game_components.h"
#include "harvo_runtime/approacher.h"
#include "harvo_runtime/auto_facing.h"
#include "harvo_runtime/floating_object.h"
#include "harvo_runtime/last_pos.h"
#include "harvo_runtime/lerp_point.h"
#include "harvo_runtime/vibrator.h"
#include "platform/audio/audio_device.h"
#include "platform/content/component_registry.h"
#include "platform/content/scene_loader.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/world.h"
#include "platform/shapes/shapes.h"
#include "platform/ui/method_registry.h"
#include "platform/ui/procedural_image.h"
#include "platform/ui/text_mesh.h"
#include "platform/vcam/impulse_source.h"
#include "platform/vcam/virtual_camera.h"
#include "tests/support/registered_components.h"
#include "tests/support/test_world.h"

namespace {

using engine::testing::Find;

// The base class is given the registration function as a template argument and supplies world and
// Load() to the tests below.
class FeedbackComponentsTest : public engine::testing::RegisteredComponentsTest<&RegisterGameComponents> {};

// The ring and the label are timed in steps of 0.05 s.
class SliceRewardComponentsTest : public ::testing::Test {
  protected:
    // The reference to a fixed step matters only for timing; loading itself does not depend on it.
    engine::TestWorld world{0.05f};

    // The loader creates components from their type names, so the types have to be registered
    // before a document is read.
    void SetUp() override { RegisterGameComponents(); }
};

TEST_F(SliceRewardComponentsTest, TheRingTheLabelAndTheFeedbackTakeTheirFields) {
    // References are written as object names, and the type of the field decides what is taken from
    // that object: "Text" gives its TextMesh, "Ring" its Blip although a Disc sits beside it, and
    // "Player" its transform.
    const engine::LoadResult result = engine::LoadSceneDocument(engine::Json::parse(R"({"objects": [
        {"name": "Player"},
        {"name": "Ring", "components": [{"type": "Disc"},
            {"type": "Blip", "fields": {"showDuration": 0.2, "stayDuration": 0.4, "exitDuration": 0.6}}]},
        {"name": "Text", "components": [{"type": "TextMesh", "fields": {"text": "PERFECT"}}]},
        {"name": "Label", "components": [{"type": "RankLabel", "fields": {"textMesh": "Text"}}]},
        {"name": "Feedback", "components": [{"type": "PositiveFeedback",
            "fields": {"playerTF": "Player", "rankLabel": "Label", "blip": "Ring"}}]}]})"),
                                                                "feedback.json");
    // Stops the test here with the loader's own message, since the lookups below make sense only
    // when the objects exist.
    ASSERT_TRUE(result.ok()) << result.error;
    const auto& blip = Find<Blip>();
    EXPECT_EQ(blip.showDuration, 0.2f);
    EXPECT_EQ(blip.stayDuration, 0.4f);
    EXPECT_EQ(blip.exitDuration, 0.6f);
    EXPECT_EQ(Find<RankLabel>().textMesh.Get(), &Find<engine::TextMesh>());
    const auto& feedback = Find<PositiveFeedback>();
    EXPECT_EQ(feedback.blip.Get(), &blip);
    EXPECT_EQ(feedback.rankLabel.Get(), &Find<RankLabel>());
    // Player lists no components, so the transform is identified through the name of the object it
    // belongs to.
    EXPECT_EQ(feedback.playerTF->gameObject()->name, "Player");
}

TEST_F(FeedbackComponentsTest, TheFeverBarAndTheCameraRigTakeTheirFields) {
    // Load() is given just the object entries, without the enclosing document that the other tests
    // parse themselves. Fill refers to itself through mPImage, and Bar names Fill twice to get two
    // different components from it.
    Load(R"(
        {"name": "Fill", "components": [{"type": "ProceduralImage"},
            {"type": "FeverBarFlicker", "fields": {"mPImage": "Fill", "color": [1, 0, 0, 1], "scaleBy": 1.5,
                                                   "times": 4}}]},
        {"name": "Release", "active": false},
        {"name": "Bar", "components": [{"type": "FeverBar", "fields": {"fillBar": "Fill",
            "feverBarFlicker": "Fill", "releaseText": "Release", "cdTime": 1.5}}]},
        {"name": "Agent"},
        {"name": "Normal", "components": [{"type": "VirtualCamera"}]},
        {"name": "Zoom", "components": [{"type": "VirtualCamera"},
            {"type": "DollyZoom", "fields": {"fieldOfView": 50, "distance": 12, "width": 8}}]},
        {"name": "Rig", "components": [
            {"type": "CameraManager", "fields": {"normalCam": "Normal", "zoomCam": "Zoom", "cameraAgent": "Agent"}}]},
        {"name": "Light", "components": [{"type": "ImpulseSource"}]},
        {"name": "Shake", "components": [{"type": "ScreenShake", "fields": {"sourceLight": "Light",
            "sourceMedium": "Light", "sourceHeavy": "Light"}}]})");
    const auto& flicker = Find<FeverBarFlicker>();
    EXPECT_EQ(flicker.color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(flicker.scaleBy, 1.5f);
    EXPECT_EQ(flicker.times, 4);
    EXPECT_TRUE(flicker.mPImage.IsAlive());
    const auto& bar = Find<FeverBar>();
    EXPECT_EQ(bar.cdTime, 1.5f);
    EXPECT_EQ(bar.feverBarFlicker.Get(), &flicker);
    // Release is authored inactive, yet the reference to it must resolve, because the lookup may
    // not skip objects that are switched off.
    EXPECT_TRUE(bar.fillBar.IsAlive() && bar.releaseText.IsAlive());
    const auto& rig = Find<CameraManager>();
    // Two objects carry a VirtualCamera, so the names are compared to prove that the normal and
    // zoom references were not swapped.
    EXPECT_EQ(rig.normalCam->gameObject().name, "Normal");
    EXPECT_EQ(rig.zoomCam->gameObject().name, "Zoom");
    EXPECT_EQ(rig.cameraAgent->gameObject()->name, "Agent");
    const auto& dolly = Find<DollyZoom>();
    // The three numbers do not fit together on purpose of the check: 50 degrees at distance 12
    // would give a width of about 11.19, so reading 8 shows that the authored value is kept and
    // not derived.
    EXPECT_EQ(dolly.fieldOfView, 50.0f);
    EXPECT_EQ(dolly.distance, 12.0f);
    EXPECT_EQ(dolly.width, 8.0f);
    const auto& shake = Find<ScreenShake>();
    // All three strengths point at the same object, so this proves that each field is known by
    // name, not which source belongs to which strength.
    EXPECT_TRUE(shake.sourceLight.IsAlive() && shake.sourceMedium.IsAlive() && shake.sourceHeavy.IsAlive());
}

TEST_F(FeedbackComponentsTest, EveryAuthoredFieldLoadsByName) {
    // Each authored value is read back below, so a field that was registered under another name or
    // not at all shows up. Walker's AutoFacing refers to its own object, and the prefab is given
    // as a path from parent to child.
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
    ASSERT_TRUE(result.ok()) << result.error;
    const auto& bob = Find<FloatingObject>();
    EXPECT_EQ(bob.offset, glm::vec3(0, 0, 2));
    // Decimal fractions such as 0.1 or 0.03 have no exact binary form, so these fields are
    // compared with the float tolerance instead of bit for bit.
    EXPECT_FLOAT_EQ(bob.duration, 0.5f);
    EXPECT_FALSE(bob.autoStart);
    const auto& vibrator = Find<Vibrator>();
    EXPECT_FLOAT_EQ(vibrator.shakeAmount, 0.1f);
    EXPECT_FLOAT_EQ(vibrator.shakeInterval, 0.03f);
    EXPECT_EQ(vibrator.repeatTimes, 6);
    EXPECT_FALSE(vibrator.ignoreTimescale);
    // The axes alternate true, false, true, so a flag bound to its neighbour's name would be
    // noticed.
    EXPECT_TRUE(vibrator._x);
    EXPECT_FALSE(vibrator._y);
    EXPECT_TRUE(vibrator._z);
    EXPECT_FLOAT_EQ(Find<LastPos>().treashold, 0.05f);
    EXPECT_EQ(Find<AutoFacing>().lastPos.Get(), &Find<LastPos>());
    EXPECT_FLOAT_EQ(Find<AutoFacing>().lerpSpeed, 4.0f);
    const auto& mid = Find<LerpPoint>();
    // A and B are bare objects; the two ends and the two lerp values all differ, so a swapped pair
    // cannot pass.
    EXPECT_EQ(mid.startPos->gameObject()->name, "A");
    EXPECT_EQ(mid.endPos->gameObject()->name, "B");
    EXPECT_FLOAT_EQ(mid.lerpValue, 0.25f);
    EXPECT_FLOAT_EQ(mid.lerpValue2, 0.75f);
    EXPECT_FALSE(mid.updating);
    const auto& erupt = Find<ObjectErupt>();
    EXPECT_EQ(erupt.objectPool.Get(), &Find<engine::ObjectPool>());
    // The path "Pool/Coin" leads to a child that is inactive, which must not keep it from being
    // found as the prefab.
    EXPECT_EQ(Find<engine::ObjectPool>().prefab->name, "Coin");
    EXPECT_EQ(erupt.target->gameObject()->name, "B");
    // Sound holds an AudioSource, a RisingPitch and an AudioNode; the field's type picks the last
    // of them.
    EXPECT_EQ(erupt.audioCom.Get(), &Find<AudioNode>());
    EXPECT_FLOAT_EQ(erupt.spreadRadius, 2.5f);
}

TEST_F(FeedbackComponentsTest, TheAuthoringCommandsRunWithTheirDefaults) {
    // Only what the commands need is authored. autoStart is off so that the Move command, not the
    // component's start, sets Bob going, and the eruption has neither a sound nor a spread radius,
    // so it must work with its defaults.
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
    // One step lets the loaded components start before the first command reaches them.
    world.Step();
    auto& bob = Find<FloatingObject>();
    using engine::MethodCallResult;
    using engine::MethodRegistry;
    // The method is looked up by its name and run without arguments, as a command written in
    // content would be; Called reports that it was found and run.
    EXPECT_EQ(MethodRegistry::Call(bob, "Move"), MethodCallResult::Called);
    EXPECT_TRUE(bob.mainTween.isTweening());
    EXPECT_EQ(MethodRegistry::Call(bob, "Cancel"), MethodCallResult::Called);
    auto& vibrator = Find<Vibrator>();
    EXPECT_EQ(MethodRegistry::Call(vibrator, "Shake"), MethodCallResult::Called);
    // The Y axis is the one switched on in the document, so its tween is the one that must be
    // running.
    EXPECT_TRUE(vibrator.shakeTweenY.isTweening());
    EXPECT_EQ(MethodRegistry::Call(vibrator, "Cancel"), MethodCallResult::Called);
    // Read straight after the command with no step between, so the cancel has to take effect at
    // once.
    EXPECT_TRUE(vibrator.shakeTweenY.isNotTweening());

    auto& erupt = Find<ObjectErupt>();
    EXPECT_EQ(MethodRegistry::Call(erupt, "Erupt"), MethodCallResult::Called);
    EXPECT_TRUE(erupt.eruptTween.isTweening());
    EXPECT_EQ(MethodRegistry::Call(erupt, "Spread"), MethodCallResult::Called);
    // Spread has no tween that is checked here; its result is judged by the pool after giving it
    // 0.6 s to produce objects.
    world.StepSeconds(0.6);
    // Objects may already have gone back to the pool by now, so active and pooled ones are added
    // up. The sum is compared with 0 first, and that result with true.
    EXPECT_EQ(Find<engine::ObjectPool>().spawnedCount() + Find<engine::ObjectPool>().pooledCount() > 0, true);
    EXPECT_EQ(MethodRegistry::Call(erupt, "RemoveSpawnGroup"), MethodCallResult::Called);
    // Removing the group must leave nothing active, which also gives the next command a known
    // count to start from.
    EXPECT_EQ(Find<engine::ObjectPool>().spawnedCount(), 0);
    EXPECT_EQ(MethodRegistry::Call(erupt, "Spawn"), MethodCallResult::Called);
    // From 0 active objects a single Spawn must lead to exactly 1.
    EXPECT_EQ(Find<engine::ObjectPool>().spawnedCount(), 1);
}

}  // namespace
