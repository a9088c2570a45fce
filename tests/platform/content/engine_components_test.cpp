/*
 * Loads engine components from JSON scenes and checks the values that reach them. One large scene,
 * the rig, is written to a scratch content folder, loaded and cloned, and the same table of checks
 * then runs on the original and on the clone. A second table loads small scenes with one wrong
 * value each and checks the reported location and reason. The fixture registers the component
 * types and resets the shared Assets store around each test, so assets named in content resolve
 * the same way each time.
 */
#include "platform/engine_components.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/base/log.h"
#include "platform/camera/camera.h"
#include "platform/content/component_registry.h"
#include "platform/content/instantiate.h"
#include "platform/content/object_path.h"
#include "platform/content/scene_loader.h"
#include "platform/particles/particle_system.h"
#include "platform/particles/particle_system_renderer.h"
#include "platform/render/assets.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/trails/line_renderer.h"
#include "platform/trails/trail_renderer.h"
#include "platform/ui/basic_procedural_image.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/procedural_image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_event_system.h"
#include "platform/vcam/camera_brain.h"
#include "platform/vcam/impulse_source.h"
#include "platform/vcam/virtual_camera.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/test_world.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// One rig holding every engine component type content may name, each set away from its defaults.
const char* const kRigScene = R"({"objects": [{"name": "Rig", "children": [
  {"name": "Block", "components": [
    {"type": "MeshFilter", "fields": {"sharedMesh": "Sphere"}},
    {"type": "MeshRenderer", "fields": {"sharedMaterials": ["Soap", null], "shadowCasting": "TwoSided",
                                        "receiveShadows": false, "sortingOrder": 3}}]},
  {"name": "Sticker", "components": [
    {"type": "SpriteRenderer", "fields": {"sprite": "star", "color": [1, 0, 0, 0.5], "flipX": true,
                                          "flipY": true, "size": [2, 3], "sharedMaterials": ["Default-Sprite"]}}]},
  {"name": "Confetti", "components": [
    {"type": "ParticleSystem", "fields": {
      "main": {"duration": 2, "looping": false, "startLifetime": [1, 2], "startSpeed": 4,
               "startColor": [[1, 1, 1, 1], [1, 0.5, 0.5, 1]], "gravityModifier": 0.5,
               "simulationSpace": "World", "maxParticles": 50, "playOnAwake": false,
               "useAutoRandomSeed": false, "randomSeed": 4000000000},
      "emission": {"rateOverTime": 0, "bursts": [{"time": 0.5, "count": 12},
                                                  {"count": 3, "cycles": 0, "interval": 0.2, "probability": 0.5}]},
      "shape": {"type": "Box", "boxSize": [2, 1, 1], "rotation": [0, 90, 0]}}},
    {"type": "ParticleSystemRenderer", "fields": {"renderMode": "Mesh", "mesh": "Quad", "lengthScale": 3,
                                                  "velocityScale": 0.1, "sharedMaterials": ["Default-Particle"]}}]},
  {"name": "Knife Trail", "components": [
    {"type": "TrailRenderer", "fields": {"time": 0.25, "minVertexDistance": 0.05, "emitting": false,
                                         "style": {"startWidth": 0.3, "endWidth": 0, "endColor": [1, 1, 1, 0]}}}]},
  {"name": "Guide", "components": [
    {"type": "LineRenderer", "fields": {"positions": [[0, 0, 0], [0, 0, 5], [1, 0, 5]], "useWorldSpace": false,
                                        "loop": true, "style": {"startWidth": 0.1}}}]},
  {"name": "Canvas", "components": [
    {"type": "Canvas", "fields": {"referenceResolution": [720, 1280], "matchWidthOrHeight": 1, "sortOrder": 2}},
    {"type": "UiEventSystem"}],
   "children": [
    {"name": "Bar", "components": [
      {"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [1, 1], "sizeDelta": [0, 40], "pivot": [0.5, 1]}},
      {"type": "Image", "fields": {"sprite": "bar", "type": "Filled", "fillMethod": "Radial360", "fillOrigin": "Top",
                                   "fillClockwise": false, "preserveAspect": true, "fillAmount": 1.5,
                                   "color": [0, 1, 0, 1], "raycastTarget": false}}]},
    {"name": "Badge", "components": [
      {"type": "ProceduralImage", "fields": {"shape": "StarPolygon", "fillAmount": 0.25, "strokeWidth": 4,
                                             "falloff": 2, "outlineWidth": 1, "outlineColor": [1, 1, 1, 1],
                                             "shapeRotation": 15, "starPolygon": {"sideCount": 6, "inset": 0.3},
                                             "rectangle": {"cornerRadii": [1, 2, 3, 4]}, "hexagon": {"tipSizes": [5, 6]},
                                             "circle": {"fitRect": false, "radius": 10},
                                             "gradientEffect": {"enabled": true, "direction": "Radial", "gradient": {
                                               "colorKeys": [{"color": [1, 0, 0], "time": 0}, {"color": [0, 0, 1], "time": 1}],
                                               "alphaKeys": [{"alpha": 0.5, "time": 0}]}}}}]},
    {"name": "Chip", "components": [
      {"type": "BasicProceduralImage", "fields": {"shape": "Rectangle", "fillAmount": 0.5, "strokeWidth": 3,
                                                  "radius": 12, "inset": 0.2, "sideCount": 7, "cornerRadius": 6,
                                                  "outlineColor": [0, 1, 0, 1]}}]},
    {"name": "Label", "components": [
      {"type": "Text", "fields": {"text": "Level 3", "font": "round", "fontSize": 48, "alignment": "UpperLeft",
                                  "fontStyle": "BoldItalic", "lineSpacing": 1.2}}]},
    {"name": "Next", "components": [
      {"type": "Button", "fields": {"interactable": false,
                                    "onClick": [{"target": "Rig/Canvas/Bar", "method": "SetActive", "argument": false}]}}]}]},
  {"name": "Target"},
  {"name": "Follow Cam", "components": [
    {"type": "VirtualCamera", "fields": {"priority": 30, "lens": {"fieldOfView": 40, "farClipPlane": 200},
                                         "follow": "Rig/Target", "lookAt": "Rig/Target",
                                         "body": {"cameraDistance": 12, "followOffset": [0, 2, 0]}}}]},
  {"name": "Main Camera", "components": [
    {"type": "Camera", "fields": {"fieldOfView": 50}},
    {"type": "CameraBrain", "fields": {"defaultBlend": 0.5, "blendEase": "OutBack", "ignoreTimeScale": true,
                                       "writeTransform": false, "listenToImpulses": false, "impulseGain": 2}}]},
  {"name": "Shaker", "components": [
    {"type": "ImpulseSource", "fields": {"defaultVelocity": [1, 0, 0], "amplitude": 0.5, "duration": 0.6,
                                         "frequency": 20}}]}
]}]})";

// The members are built before the constructor body runs, so soap exists when it is added to
// Assets. They are destroyed after the destructor body, by which time Assets has been reset.
class EngineComponentsTest : public ::testing::Test {
  protected:
    EngineComponentsTest() {
        RegisterEngineComponents();
        // Drops what earlier tests added. Built-in assets such as the mesh "Sphere" and the
        // material "Default-Sprite" are still expected to be found afterwards; only "Soap" has to
        // be added by hand.
        Assets::Reset();
        Assets::AddMaterial("Soap", soap);
    }
    ~EngineComponentsTest() override { Assets::Reset(); }

    // Paths start below the rig, as in "Canvas/Bar", whereas references inside the scene start at
    // its root, as in "Rig/Canvas/Bar". It throws because it returns a reference, and the ASSERT
    // macros work only in functions returning void. The exception carries the path and the reason.
    static GameObject& At(GameObject& rig, const std::string& path) {
        std::string why;
        GameObject* found = FindChildByPath(rig, path, why);
        if (found == nullptr) throw std::runtime_error(path + ": " + why);
        return *found;
    }
    // Throws when the component is missing, so a check can use the result without a null test and
    // a failure names the path.
    template <class T>
    static T& Get(GameObject& rig, const std::string& path) {
        T* component = At(rig, path).GetComponent<T>();
        if (component == nullptr) throw std::runtime_error(path + " has no such component");
        return *component;
    }

    ContentFolder content;
    TestWorld world;
    // Kept by the fixture so that a test can compare a loaded material with this very object.
    std::shared_ptr<Material> soap = std::make_shared<Material>("Lit", "Soap");
};

TEST_F(EngineComponentsTest, EveryTypeLoadsItsAuthoredFieldsAndACloneKeepsThem) {
    content.Write("scenes/rig.json", kRigScene);
    const LoadResult loaded = LoadSceneFile("scenes/rig.json");
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    // Used only after the ok check above, since a failed load has no root to refer to.
    GameObject& original = *loaded.root();

    // The check takes the rig as an argument and looks its objects up from there, so the same code
    // serves the original and the clone.
    struct Case {
        std::string type;
        std::function<void(GameObject& rig)> check;
    };
    const std::vector<Case> cases = {
        {"MeshFilter",
         [](GameObject& rig) {
             // Compares the mesh itself with the one in Assets: the name in content becomes a
             // shared asset, and the clone must hold the same one.
             EXPECT_EQ(Get<MeshFilter>(rig, "Block").sharedMesh, Assets::FindMesh("Sphere"));
         }},
        {"MeshRenderer",
         [this](GameObject& rig) {
             const auto& r = Get<MeshRenderer>(rig, "Block");
             // The null in content must keep its place as an empty second slot. The first slot is
             // compared by pointer, so both the loader and the clone have to share the material,
             // not duplicate it.
             EXPECT_THAT(r.sharedMaterials, ElementsAre(soap, nullptr));
             EXPECT_EQ(r.shadowCasting, ShadowCasting::TwoSided);
             EXPECT_FALSE(r.receiveShadows);
             EXPECT_EQ(r.sortingOrder, 3);
         }},
        {"SpriteRenderer",
         [](GameObject& rig) {
             const auto& s = Get<SpriteRenderer>(rig, "Sticker");
             EXPECT_EQ(s.sprite, "star");
             EXPECT_EQ(s.color, glm::vec4(1, 0, 0, 0.5f));
             EXPECT_TRUE(s.flipX && s.flipY);
             EXPECT_EQ(s.size, glm::vec2(2, 3));
             EXPECT_EQ(s.sharedMaterial(), Assets::FindMaterial("Default-Sprite"));
         }},
        {"ParticleSystem",
         [](GameObject& rig) {
             const auto& p = Get<ParticleSystem>(rig, "Confetti");
             EXPECT_FALSE(p.main.looping);
             // The pair [1, 2] in content becomes the two ends of a range.
             EXPECT_EQ(p.main.startLifetime.min, 1.0f);
             EXPECT_EQ(p.main.startLifetime.max, 2.0f);
             // A single number, 4 in the scene, must fill both ends, giving a range with no
             // spread.
             EXPECT_EQ(p.main.startSpeed.min, p.main.startSpeed.max);
             // With two colors given, the second is the upper end; a single color would be one
             // flat array of four numbers.
             EXPECT_EQ(p.main.startColor.max, glm::vec4(1, 0.5f, 0.5f, 1));
             EXPECT_EQ(p.main.simulationSpace, SimulationSpace::World);
             // 4000000000 is above 2147483647, the largest signed 32-bit value, so passing through
             // an int would spoil it.
             EXPECT_EQ(p.main.randomSeed, 4000000000u);
             EXPECT_FALSE(p.main.playOnAwake);
             // Tests the effect of playOnAwake being false, not just the stored flag.
             EXPECT_FALSE(p.isPlaying());
             EXPECT_EQ(p.main.startSize.min, 1.0f);  // left out: the default
             // Guards the indexing below. A failed ASSERT returns from this lambda only, so the
             // remaining cases still run.
             ASSERT_EQ(p.emission.bursts.size(), 2u);
             EXPECT_EQ(p.emission.bursts[0].count, 12);
             // The first burst leaves cycles out and gets the default 1, while the second writes 0
             // in the scene.
             EXPECT_EQ(p.emission.bursts[0].cycles, 1);
             EXPECT_EQ(p.emission.bursts[1].probability, 0.5f);
             EXPECT_EQ(p.shape.type, ParticleShapeType::Box);
             EXPECT_EQ(p.shape.rotation, glm::vec3(0, 90, 0));
         }},
        {"ParticleSystemRenderer",
         [](GameObject& rig) {
             const auto& r = Get<ParticleSystemRenderer>(rig, "Confetti");
             EXPECT_EQ(r.renderMode, ParticleRenderMode::Mesh);
             EXPECT_EQ(r.mesh, Assets::FindMesh("Quad"));
             EXPECT_EQ(r.lengthScale, 3.0f);
             // Goes through the material to its shader, which shows that the name
             // "Default-Particle" led to a usable material and not to an empty slot.
             EXPECT_EQ(r.sharedMaterial()->shader(), "Particle");
         }},
        {"TrailRenderer",
         [](GameObject& rig) {
             const auto& t = Get<TrailRenderer>(rig, "Knife Trail");
             EXPECT_EQ(t.time, 0.25f);
             EXPECT_FALSE(t.emitting);
             EXPECT_EQ(t.style.startWidth, 0.3f);
             EXPECT_EQ(t.style.endColor, glm::vec4(1, 1, 1, 0));
             // The scene's style object gives the end color but no start color. Fields left out of
             // a nested object keep their defaults, here opaque white.
             EXPECT_EQ(t.style.startColor, glm::vec4(1));
         }},
        {"LineRenderer",
         [](GameObject& rig) {
             const auto& l = Get<LineRenderer>(rig, "Guide");
             // Order matters here, since the points are joined in the order they are listed.
             EXPECT_THAT(l.positions, ElementsAre(glm::vec3(0), glm::vec3(0, 0, 5), glm::vec3(1, 0, 5)));
             EXPECT_FALSE(l.useWorldSpace);
             EXPECT_TRUE(l.loop);
         }},
        {"Canvas",
         [](GameObject& rig) {
             const auto& c = Get<Canvas>(rig, "Canvas");
             EXPECT_EQ(c.referenceResolution, glm::vec2(720, 1280));
             EXPECT_EQ(c.matchWidthOrHeight, 1.0f);
             EXPECT_EQ(c.sortOrder, 2);
             // UiEventSystem has no case of its own. The scene writes it without a "fields"
             // object, so this also shows that a component may leave that out.
             EXPECT_NE(At(rig, "Canvas").GetComponent<UiEventSystem>(), nullptr);
         }},
        {"RectTransform",
         [](GameObject& rig) {
             const auto& r = Get<RectTransform>(rig, "Canvas/Bar");
             // The anchors span the full width at the top edge: x runs from 0 to 1 while y is 1 at
             // both ends.
             EXPECT_EQ(r.anchorMin, glm::vec2(0, 1));
             EXPECT_EQ(r.anchorMax, glm::vec2(1, 1));
             EXPECT_EQ(r.pivot, glm::vec2(0.5f, 1));
         }},
        {"Image",
         [](GameObject& rig) {
             const auto& i = Get<Image>(rig, "Canvas/Bar");
             EXPECT_EQ(i.fillAmount(), 1.0f);  // the setter clamps what content gives
             EXPECT_EQ(i.type, ImageType::Filled);
             EXPECT_EQ(i.fillMethod, FillMethod::Radial360);
             // Enum values are written in content as names, so "Top" here and "Radial360" above
             // must each map to the matching enumerator.
             EXPECT_EQ(i.fillOrigin, FillOrigin::Top);
             EXPECT_FALSE(i.fillClockwise);
             EXPECT_FALSE(i.raycastTarget);
         }},
        {"ProceduralImage",
         [](GameObject& rig) {
             const auto& p = Get<ProceduralImage>(rig, "Canvas/Badge");
             EXPECT_EQ(p.fillAmount(), 0.25f);
             EXPECT_EQ(p.shape, ProceduralShape::StarPolygon);
             // The scene writes the whole number 6, but the field is compared as a float.
             EXPECT_EQ(p.starPolygon.sideCount, 6.0f);
             EXPECT_EQ(p.starPolygon.inset, 0.3f);
             EXPECT_EQ(p.rectangle.cornerRadii, glm::vec4(1, 2, 3, 4));
             EXPECT_EQ(p.hexagon.tipSizes, glm::vec2(5, 6));
             // The scene's hexagon object gives only tipSizes, so the radii must stay at zero.
             EXPECT_EQ(p.hexagon.tipRadii, glm::vec2(0));
             EXPECT_FALSE(p.circle.fitRect);
             EXPECT_EQ(p.outlineColor, glm::vec4(1));
             EXPECT_TRUE(p.gradientEffect.enabled);
             EXPECT_EQ(p.gradientEffect.direction, GradientDirection::Radial);
             // The sizes are asserted before the keys are indexed. Two color keys and one alpha
             // key also show that the two lists may differ in length.
             ASSERT_EQ(p.gradientEffect.gradient.colorKeys.size(), 2u);
             EXPECT_EQ(p.gradientEffect.gradient.colorKeys[1].color, glm::vec3(0, 0, 1));
             // The single alpha key is independent of the color keys, whose colors have three
             // components and no alpha.
             ASSERT_EQ(p.gradientEffect.gradient.alphaKeys.size(), 1u);
             EXPECT_EQ(p.gradientEffect.gradient.alphaKeys[0].alpha, 0.5f);
         }},
        {"BasicProceduralImage",
         [](GameObject& rig) {
             const auto& b = Get<BasicProceduralImage>(rig, "Canvas/Chip");
             EXPECT_EQ(b.fillAmount(), 0.5f);
             EXPECT_EQ(b.shape, ProceduralShape::Rectangle);
             EXPECT_EQ(b.strokeWidth, 3.0f);
             EXPECT_EQ(b.radius, 12.0f);
             EXPECT_EQ(b.inset, 0.2f);
             EXPECT_EQ(b.sideCount, 7.0f);
             // Read through a method where the neighbors are plain members; content still names it
             // "cornerRadius" like any other field.
             EXPECT_EQ(b.CornerRadius(), 6.0f);
             EXPECT_EQ(b.outlineColor, glm::vec4(0, 1, 0, 1));
             EXPECT_EQ(b.falloff, 1.0f);  // left out: the default
         }},
        {"Text",
         [](GameObject& rig) {
             const auto& t = Get<Text>(rig, "Canvas/Label");
             EXPECT_EQ(t.text, "Level 3");
             EXPECT_EQ(t.font, "round");
             EXPECT_EQ(t.fontSize, 48.0f);
             EXPECT_EQ(t.alignment, TextAlignment::UpperLeft);
             // One enumerator stands for both styles, so content writes a single name and not a
             // list.
             EXPECT_EQ(t.fontStyle, FontStyle::BoldItalic);
         }},
        {"Button",
         [](GameObject& rig) {
             const auto& b = Get<Button>(rig, "Canvas/Next");
             EXPECT_FALSE(b.interactable);
             ASSERT_EQ(b.onClick.bindingCount(), 1);
             // The scene gives the target as the path "Rig/Canvas/Bar". At looks inside the rig
             // being checked, so for the clone the binding must point at the clone's own Bar and
             // not at the original's.
             EXPECT_EQ(b.onClick.bindings()[0].target.Get(), &At(rig, "Canvas/Bar"));
         }},
        {"VirtualCamera",
         [](GameObject& rig) {
             const auto& v = Get<VirtualCamera>(rig, "Follow Cam");
             EXPECT_EQ(v.priority, 30);
             EXPECT_EQ(v.lens.fieldOfView, 40.0f);
             EXPECT_EQ(v.lens.farClipPlane, 200.0f);
             // Compared with a fresh Lens rather than a number, so the check still holds if the
             // default changes.
             EXPECT_EQ(v.lens.nearClipPlane, Lens{}.nearClipPlane);
             // Content names an object, but the camera holds its transform. As with the button,
             // the clone's camera must follow the Target in its own tree.
             EXPECT_EQ(v.follow.Get(), &At(rig, "Target").transform());
             EXPECT_EQ(v.lookAt.Get(), &At(rig, "Target").transform());
             EXPECT_EQ(v.body.followOffset, glm::vec3(0, 2, 0));
         }},
        {"CameraBrain",
         [](GameObject& rig) {
             const auto& b = Get<CameraBrain>(rig, "Main Camera");
             EXPECT_EQ(b.defaultBlend, 0.5f);
             EXPECT_EQ(b.blendEase, Ease::OutBack);
             EXPECT_TRUE(b.ignoreTimeScale);
             // False only when both flags are false, so one line covers the two.
             EXPECT_FALSE(b.writeTransform || b.listenToImpulses);
             EXPECT_EQ(b.impulseGain, 2.0f);
             // Camera has no case of its own and is checked here, on the object it shares with the
             // brain.
             EXPECT_EQ(Get<Camera>(rig, "Main Camera").fieldOfView, 50.0f);
         }},
        {"ImpulseSource",
         [](GameObject& rig) {
             // Four plain values in one component: the vector is written as an array of three
             // numbers, the others as single numbers.
             const auto& i = Get<ImpulseSource>(rig, "Shaker");
             EXPECT_EQ(i.defaultVelocity, glm::vec3(1, 0, 0));
             EXPECT_EQ(i.amplitude, 0.5f);
             EXPECT_EQ(i.duration, 0.6f);
             EXPECT_EQ(i.frequency, 20.0f);
         }},
    };
    // The clone is made once, before any check runs, and both trees then exist side by side. That
    // is what lets a reference still pointing into the original show up.
    GameObject& copy = Instantiate(original);
    // Loops over addresses, since a braced list cannot hold references, and the address also tells
    // the trace which rig is being checked.
    for (GameObject* rig : {&original, &copy})
        for (const Case& c : cases) {
            SCOPED_TRACE(c.type + (rig == &copy ? " (the clone)" : ""));
            // Besides the values, the type name itself must be in the registry. A missing one is
            // reported without skipping the check that follows.
            EXPECT_NE(ComponentRegistry::Find(c.type), nullptr);
            c.check(*rig);
        }
}

// Errors are located by a JSON pointer, the path of keys and indexes from the top of the document
// down to the wrong value.
TEST_F(EngineComponentsTest, AWrongValueIsRefusedAtItsPointer) {
    struct Case {
        std::string component;  // {"type": ..., "fields": ...}
        // The text expected after the component's own pointer: the rest of the pointer, a colon
        // and the reason. It may stop early, since it is matched as part of the message.
        std::string fragment;
    };
    // The depth of the pointer is what these cases vary. For a bad second color it ends in
    // "startColor/1", counting from 0, because the first color is valid. For an unknown key such
    // as "cout" the pointer includes the key itself, and the reason lists the names that would be
    // accepted.
    const std::vector<Case> cases = {
        {R"({"type": "Image", "fields": {"fillMethod": "Diagonal"}})",
         R"(/fields/fillMethod: expected one of "Horizontal", "Vertical", "Radial360", got a string ("Diagonal"))"},
        {R"({"type": "Image", "fields": {"fillAmount": "full"}})",
         R"(/fields/fillAmount: expected a number, got a string ("full"))"},
        {R"({"type": "ParticleSystem", "fields": {"main": {"startSpeed": "fast"}}})",
         R"(/fields/main/startSpeed: expected a number, or [min, max], got a string ("fast"))"},
        {R"({"type": "ParticleSystem", "fields": {"main": {"startSpeed": [1, 2, 3]}}})",
         "/fields/main/startSpeed: expected a number, or [min, max], got an array of 3 items"},
        {R"({"type": "ParticleSystem", "fields": {"main": {"startColor": [[1, 1, 1, 1], [1, 1]]}}})",
         "/fields/main/startColor/1: expected an array of 4 numbers, got an array of 2 items"},
        {R"({"type": "ParticleSystem", "fields": {"main": {"randomSeed": -1}}})",
         "/fields/main/randomSeed: the number -1 is out of range (0 to 4294967295)"},
        {R"({"type": "ParticleSystem", "fields": {"emission": {"bursts": [{"cout": 3}]}}})",
         R"(/fields/emission/bursts/0/cout: ParticleBurst has no field "cout"; its fields are: time, count, )"},
        {R"({"type": "VirtualCamera", "fields": {"lens": {"fov": 30}}})",
         R"(/fields/lens/fov: Lens has no field "fov"; its fields are: fieldOfView, nearClipPlane, farClipPlane)"},
        {R"({"type": "CameraBrain", "fields": {"blendEase": "Wobbly"}})",
         R"(/fields/blendEase: expected one of "Linear", "InQuad", )"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        // Wraps the component in the smallest scene that holds it, one object with one component,
        // so its pointer always starts with /objects/0/components/0. The same file is written anew
        // for each case.
        content.Write("scenes/bad.json",
                      R"({"objects": [{"name": "Thing", "components": [)" + c.component + "]}]}");
        // Made inside the loop, so each case has its own capture; nothing is asserted on it.
        LogCapture log;
        const LoadResult result = LoadSceneFile("scenes/bad.json");
        // For the first case the text looked for begins "scenes/bad.json:
        // /objects/0/components/0/fields/fillMethod: expected one of".
        EXPECT_THAT(result.error, HasSubstr("scenes/bad.json: /objects/0/components/0" + c.fragment));
        // The object "Thing" is valid up to its component, yet a refused scene must leave nothing
        // in the world. The fixture's world is shared by all cases, so a leftover would also show
        // up in those after it.
        EXPECT_TRUE(world.world().RootObjects().empty());
    }
}

}  // namespace
}  // namespace engine::testing
