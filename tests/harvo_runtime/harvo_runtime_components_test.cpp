// The utility library's components as content writes them: fields by name and the authoring
// commands, end to end from a loaded document.
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "harvo_runtime/canvas_flicker.h"
#include "harvo_runtime/color_flicker.h"
#include "harvo_runtime/count_down_label.h"
#include "harvo_runtime/harvo_runtime_components.h"
#include "harvo_runtime/line_path.h"
#include "harvo_runtime/model_flicker.h"
#include "harvo_runtime/moving_texture.h"
#include "harvo_runtime/object_placer.h"
#include "harvo_runtime/overlap_box.h"
#include "harvo_runtime/path_follower.h"
#include "harvo_runtime/path_to_spline.h"
#include "harvo_runtime/progress_bar.h"
#include "harvo_runtime/ragdoll.h"
#include "harvo_runtime/ray_cast.h"
#include "harvo_runtime/scale_flicker.h"
#include "harvo_runtime/shape_line.h"
#include "harvo_runtime/shiny_shader.h"
#include "harvo_runtime/shiny_shell.h"
#include "harvo_runtime/string_renderer.h"
#include "harvo_runtime/toast.h"
#include "platform/base/log.h"
#include "platform/content/component_registry.h"
#include "platform/content/scene_loader.h"
#include "platform/deform/deformable.h"
#include "platform/deform/deformers.h"
#include "platform/mesh_slicer/sliceable.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/world.h"
#include "platform/splines/spline.h"
#include "platform/ui/method_registry.h"
#include "platform/ui/procedural_image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/vcam/impulse_source.h"
#include "platform/vcam/virtual_camera.h"
#include "tests/support/registered_components.h"
#include "tests/support/test_world.h"

namespace {

using engine::testing::Find;

// The template argument is the function that registers this library's components, which lets the
// loader know their type names and fields. The base also supplies the world and Load, which takes
// the bare list of objects without the outer "objects" wrapper.
class HarvoRuntimeComponentsTest
    : public engine::testing::RegisteredComponentsTest<&RegisterHarvoRuntimeComponents> {};

TEST_F(HarvoRuntimeComponentsTest, EveryComponentTakesItsFieldsAndTheCommandsRun) {
    // References are written as object names, and the loader finds on that object the component
    // the field needs: "Rail" gives its PathCreator to four different components. An object may
    // name itself, as Shape does, and null is accepted, as for the rope's lineRenderer.
    const engine::LoadResult result = engine::LoadSceneDocument(engine::Json::parse(R"({"objects": [
        {"name": "Rail", "components": [
            {"type": "PathCreator", "fields": {"anchors": [[0, 0, 0], [0, 0, 10]]}},
            {"type": "Spline"},
            {"type": "PathToSpline", "fields": {"pathCreator": "Rail", "autoUpdate": false}}]},
        {"name": "Line", "components": [{"type": "LineRenderer"}]},
        {"name": "Drawn", "components": [
            {"type": "LinePath", "fields": {"lineRenderer": "Line", "creator": "Rail"}}]},
        {"name": "Rider", "components": [
            {"type": "PathFollower", "fields": {"pathCreator": "Rail", "speed": 2, "updateRotation": true,
                                                "endOfPath": "Reverse"}}]},
        {"name": "Placed", "components": [
            {"type": "ObjectPlacer", "fields": {"pathCreator": "Rail", "updateChild": true,
                                                "positionOffset": [1, 2, 3], "angleOffset": [0, 90, 0],
                                                "gap": [1, 1, 1], "count": [2.5, 0, 3.5]}}]},
        {"name": "Rope", "components": [
            {"type": "StringRenderer", "fields": {"lineRenderer": null, "samplePoints": ["Rail", "Rider"],
                                                  "sampleCount": 4}}]},
        {"name": "Shape", "components": [
            {"type": "Line"},
            {"type": "ShapeLine", "fields": {"line": "Shape", "pointA": "Rail", "pointB": "Rider"}}]}]})"),
                                                                "paths.json");
    // Stops here with the loader's own message, since every Find below counts on the objects being
    // there.
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_TRUE(Find<LinePath>().creator);
    auto& follower = Find<PathFollower>();
    EXPECT_FLOAT_EQ(follower.speed, 2.0f);
    EXPECT_TRUE(follower.updateRotation);
    EXPECT_EQ(follower.endOfPath, engine::EndOfPathInstruction::Reverse);
    auto& placer = Find<ObjectPlacer>();
    EXPECT_TRUE(placer.updateChild);
    EXPECT_EQ(placer.positionOffset, glm::vec3(1, 2, 3));
    // The authored [2.5, 0, 3.5] comes out as whole numbers of at least one. Halves go to the even
    // neighbour, so 2.5 becomes 2 and 3.5 becomes 4, while 0 is raised to 1.
    EXPECT_EQ(placer.count, glm::vec3(2, 1, 4));
    EXPECT_FALSE(Find<PathToSpline>().autoUpdate);
    EXPECT_EQ(Find<StringRenderer>().samplePoints.size(), 2u);
    EXPECT_EQ(Find<StringRenderer>().sampleCount, 4);
    EXPECT_TRUE(Find<ShapeLine>().pointB);

    // One frame runs before the commands, so that they meet components that have started.
    world.Step();
    using engine::MethodCallResult;
    // The path runs 10 units along z, so a distance of 4 is a ratio of 4 / 10 = 0.4. Called shows
    // only that the name and argument were matched; the ratio shows that the method did its work.
    EXPECT_EQ(engine::MethodRegistry::Call(placer, "SetDistance", 4.0f), MethodCallResult::Called);
    EXPECT_FLOAT_EQ(placer.ratio, 0.4f);
    EXPECT_EQ(engine::MethodRegistry::Call(follower, "Stop"), MethodCallResult::Called);
    EXPECT_FALSE(follower.enabled());
    // With autoUpdate off the copy is asked for by hand. The second spline node must then sit on
    // the path's second anchor, (0, 0, 10).
    EXPECT_EQ(engine::MethodRegistry::Call(Find<PathToSpline>(), "TriggerUpdate"), MethodCallResult::Called);
    EXPECT_EQ(Find<engine::Spline>().nodes[1].position, glm::vec3(0, 0, 10));
    // The rope has no line renderer, so this also runs the command with an empty reference.
    EXPECT_EQ(engine::MethodRegistry::Call(Find<StringRenderer>(), "HideString"), MethodCallResult::Called);
    EXPECT_EQ(engine::MethodRegistry::Call(Find<LinePath>(), "MoveAlongPath"), MethodCallResult::Called);
}

TEST_F(HarvoRuntimeComponentsTest, TheFlickersTakeTheirFieldsAndTheBaseOnes) {
    // The first four fields of ColorFlicker come from the Flicker base and the rest are its own;
    // content writes them side by side, so the registration has to cover both. The other three
    // flickers leave the base fields at their defaults.
    Load(R"(
        {"name": "Model", "components": [{"type": "MeshRenderer"}]},
        {"name": "Badge", "components": [{"type": "ProceduralImage"}]},
        {"name": "Blinkers", "components": [
            {"type": "ColorFlicker", "fields": {"duration": 0.2, "times": 3, "resetWhenStart": true,
                "ignoreTimeScale": true, "mainRenderer": "Model", "type": "Emission", "toColor": [1, 0, 0, 1],
                "toAlpha": 0.5, "toEmissionColor": [3, 3, 3, 1]}},
            {"type": "CanvasFlicker", "fields": {"mainRenderer": "Badge", "toColor": [0, 1, 0, 1]}},
            {"type": "ModelFlicker", "fields": {"go": "Model"}},
            {"type": "ScaleFlicker", "fields": {"mainRenderer": "Model", "targetScale": 2}}]})");
    const auto& color = Find<ColorFlicker>();
    EXPECT_EQ(color.duration, 0.2f);
    EXPECT_EQ(color.times, 3);
    EXPECT_TRUE(color.resetWhenStart && color.ignoreTimeScale);
    EXPECT_TRUE(color.mainRenderer.IsAlive());
    // Content gives the type as the word "Emission", which must arrive as the matching enum value.
    EXPECT_TRUE(color.isEmissionType());
    EXPECT_EQ(color.toColor, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(color.toAlpha, 0.5f);
    EXPECT_EQ(color.toEmissionColor, glm::vec4(3, 3, 3, 1));
    EXPECT_EQ(Find<CanvasFlicker>().toColor, glm::vec4(0, 1, 0, 1));
    // Badge holds a ProceduralImage, while the flicker's own test hands this field a plain Image,
    // so the reference has to be matched by a type that both share.
    EXPECT_TRUE(Find<CanvasFlicker>().mainRenderer.IsAlive());
    // The same name "Model" serves two kinds of field: here it gives the object itself, and for
    // ScaleFlicker something on that object, hence the extra gameObject() step below.
    EXPECT_EQ(Find<ModelFlicker>().go->name, "Model");
    EXPECT_EQ(Find<ScaleFlicker>().targetScale, 2.0f);
    EXPECT_EQ(Find<ScaleFlicker>().mainRenderer->gameObject()->name, "Model");
}

TEST_F(HarvoRuntimeComponentsTest, TheWidgetsTakeTheirFieldsAndOfferTheirCommands) {
    // Bar is written as inactive so that its authored numbers can be read before activation sets
    // it up.
    Load(R"(
        {"name": "Label", "components": [{"type": "Text"}]},
        {"name": "Strip", "components": [{"type": "RectTransform"}]},
        {"name": "Toast", "components": [{"type": "Toast", "fields": {"label": "Label", "panel": "Strip"}}]},
        {"name": "Count", "components": [{"type": "CountDownLabel", "fields": {"label": "Label",
            "stringList": ["3", "2", "1"], "UID": "race", "startEvent": "LevelStart",
            "endEvent": "LevelComplete"}}]},
        {"name": "Bar", "active": false, "components": [{"type": "ProgressBar", "fields": {"data": {"_value": 4,
            "min": 2, "max": 8, "tweenRatio": 0.3}}}]})");
    auto& toast = Find<Toast>();
    EXPECT_EQ(toast.panel.Get(), &Find<engine::RectTransform>());
    // The static instance is already in place after the load, before any frame has run.
    EXPECT_EQ(Toast::instance.Get(), &toast);
    auto& countDown = Find<CountDownLabel>();
    EXPECT_EQ(countDown.stringList.size(), 3u);
    EXPECT_EQ(countDown.UID, "race");
    EXPECT_EQ(countDown.startEvent, LevelStart);
    EXPECT_EQ(countDown.endEvent, LevelComplete);
    ProgressBar* bar = nullptr;
    // The inactive bar is picked by name among the root objects; a null afterwards means that the
    // load made no such component.
    for (engine::GameObject* root : engine::World::Current().RootObjects())
        if (root->name == "Bar") bar = root->GetComponent<ProgressBar>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->data.max, 8.0f);  // as authored until the bar is set up
    EXPECT_EQ(bar->data.tweenRatio, 0.3f);
    // Activation sets the bar up within this call, with no frame in between. The numbers are
    // scaled by max: 8 becomes 1 and 4 becomes 4 / 8 = 0.5. The value is not the position between
    // min and max, which would be (4 - 2) / (8 - 2), a third.
    bar->gameObject().SetActive(true);
    EXPECT_EQ(bar->data.max, 1.0f);
    EXPECT_EQ(bar->value(), 0.5f);

    world.Step();
    EXPECT_EQ(engine::MethodRegistry::Call(toast, "Test"), engine::MethodCallResult::Called);
    EXPECT_EQ(engine::MethodRegistry::Call(countDown, "StartCountDown"), engine::MethodCallResult::Called);
    // SetProgress takes effect at once: the value is read back without a frame step.
    EXPECT_EQ(engine::MethodRegistry::Call(*bar, "SetProgress", 0.25f), engine::MethodCallResult::Called);
    EXPECT_EQ(bar->value(), 0.25f);
    // For this call and the next only the dispatch is checked. No frame runs after them, so the
    // course of the animation is not seen.
    EXPECT_EQ(engine::MethodRegistry::Call(*bar, "AnimateProgress", 1.0f), engine::MethodCallResult::Called);
    EXPECT_EQ(engine::MethodRegistry::Call(*bar, "Init"), engine::MethodCallResult::Called);
}

TEST_F(HarvoRuntimeComponentsTest, TheEffectsAndDeformersTakeTheirFields) {
    // Bar carries two deformers, so each entry of the list gives the object and the component. The
    // list names them in the opposite order to the components themselves, which lets the check
    // below tell the authored order from the order of creation.
    const engine::LoadResult result = engine::LoadSceneDocument(engine::Json::parse(R"({"objects": [
        {"name": "Shine", "components": [
            {"type": "MeshRenderer"},
            {"type": "ShinyShader", "fields": {"timeScale": 2, "shinyDuration": 0.5, "blinkDuration": 0.6,
                                               "contrastDelay": 0.2, "advance": true}}]},
        {"name": "Shell", "components": [
            {"type": "MeshRenderer"},
            {"type": "ShinyShell", "fields": {"offsetStart": -1, "offsetEnd": 1, "duration": 2,
                                              "autoShine": true, "shineDelay": 3}}]},
        {"name": "Belt", "components": [
            {"type": "MeshRenderer"},
            {"type": "MovingTexture", "fields": {"mainRenderer": "Belt", "textureName": "_DetailMap",
                                                 "offset": [0.25, 0]}}]},
        {"name": "Bar", "components": [
            {"type": "MeshFilter", "fields": {"sharedMesh": "Cube"}},
            {"type": "RippleDeformer", "fields": {"amplitude": 0.2, "innerRadius": 0.1, "outerRadius": 2}},
            {"type": "SpherifyDeformer", "fields": {"factor": 0.5, "radius": 1}},
            {"type": "Deformable", "fields": {"deformers": [
                {"object": "Bar", "component": "SpherifyDeformer"},
                {"object": "Bar", "component": "RippleDeformer"}]}}]}]})"),
                                                                "effects.json");
    ASSERT_TRUE(result.ok()) << result.error;
    auto& shine = Find<ShinyShader>();
    EXPECT_EQ(shine.timeScale, 2.0f);
    EXPECT_EQ(shine.shinyDuration, 0.5f);
    EXPECT_EQ(shine.blinkDuration, 0.6f);
    EXPECT_EQ(shine.contrastDelay, 0.2f);
    EXPECT_TRUE(shine.advance);
    auto& shell = Find<ShinyShell>();
    EXPECT_TRUE(shell.autoShine);
    EXPECT_EQ(shell.shineDelay, 3.0f);
    EXPECT_EQ(Find<MovingTexture>().offset, glm::vec2(0.25f, 0.0f));
    const auto& deformable = Find<engine::Deformable>();
    ASSERT_EQ(deformable.deformers.size(), 2u);
    EXPECT_EQ(deformable.deformers[0].Get(), &Find<engine::SpherifyDeformer>());
    EXPECT_EQ(Find<engine::SpherifyDeformer>().factor, 0.5f);
    EXPECT_EQ(Find<engine::RippleDeformer>().outerRadius, 2.0f);

    world.Step();  // started: the shader hides itself
    EXPECT_FALSE(shine.gameObject().activeSelf());
    // The object is hidden when the first command arrives, so the registry must reach a component
    // on an inactive object.
    for (const char* command : {"Shine", "Blink", "ShinyAndBlink", "Hide"})
        EXPECT_EQ(engine::MethodRegistry::Call(shine, command), engine::MethodCallResult::Called) << command;
    EXPECT_EQ(engine::MethodRegistry::Call(shell, "Shine"), engine::MethodCallResult::Called);
}

TEST_F(HarvoRuntimeComponentsTest, TheSensorsTakeTheirBufferSizesAndMasks) {
    // The name has to exist before the load, because layerMask refers to the layer as "Target"
    // while the boxes give its number, 9.
    engine::Physics::SetLayerName(9, "Target");
    Load(R"(
        {"name": "Caster", "components": [{"type": "RayCast", "fields": {"layerMask": ["Target"], "castCount": 5,
            "maxDistance": 12}}]},
        {"name": "Near", "layer": 9, "transform": {"position": [0, 0, 10]}, "components": [{"type": "BoxCollider"}]},
        {"name": "Far", "layer": 9, "transform": {"position": [0, 0, 14]}, "components": [{"type": "BoxCollider"}]})");
    RayCast& ray = Find<RayCast>();
    EXPECT_EQ(ray.hitResult.size(), 5u);  // made when created, with the authored size
    world.Step();
    ASSERT_TRUE(ray.Cast(glm::vec3(0), glm::vec3(0, 0, 1)));
    // The buffer has room for five hits, so the single one comes from the distance limit: the near
    // box is centred at 10 and the far one at 14.
    EXPECT_EQ(ray.hitCount, 1);  // the far box lies beyond the authored 12
}

TEST_F(HarvoRuntimeComponentsTest, ARagdollBodyHandsItselfToItsListedParts) {
    // Figure lists Arm and Leg before the document reaches them, so references must also work for
    // objects that come later. Only the body lists its parts; the parts name no body of their own.
    Load(R"(
        {"name": "Figure", "components": [{"type": "RagdollBody", "fields": {"components": ["Arm", "Leg"]}}]},
        {"name": "Arm", "components": [{"type": "BoxCollider"}, {"type": "Rigidbody", "fields": {"constraints": "FreezeAll"}},
            {"type": "RagdollComponent"}]},
        {"name": "Leg", "components": [{"type": "BoxCollider"}, {"type": "Rigidbody", "fields": {"constraints": "FreezeAll"}},
            {"type": "RagdollComponent"}]})");
    RagdollBody& body = Find<RagdollBody>();
    ASSERT_EQ(body.components.size(), 2u);
    // The link from each part back to its body is not authored, and it must be there once a frame
    // has run, before a part can pass on a hit.
    world.Step();
    for (const auto& part : body.components)
        EXPECT_EQ(part->body.Get(), &body);
    // The arm is hit but the leg is checked: the hit has to go through the shared body to the
    // other listed part. The leg was authored with FreezeAll, so None shows that it was released.
    body.components[0]->OnHit();
    EXPECT_EQ(body.components[1]->rigidbody()->constraints(), engine::RigidbodyConstraints::None);
}

}  // namespace
