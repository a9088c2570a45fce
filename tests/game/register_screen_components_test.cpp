// The screen's components as content writes them: every authored field under its name.
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "game/feedback/camera_manager.h"
#include "game/feedback/dolly_zoom.h"
#include "game/feedback/fever_bar.h"
#include "game/feedback/screen_shake.h"
#include "game/game_components.h"
#include "game/gui/start_panel.h"
#include "game/gui/ui_controller.h"
#include "game/gui/ui_manager.h"
#include "harvo_runtime/canvas_flicker.h"
#include "harvo_runtime/color_flicker.h"
#include "harvo_runtime/model_flicker.h"
#include "harvo_runtime/scale_flicker.h"
#include "platform/content/component_registry.h"
#include "platform/content/scene_loader.h"
#include "platform/engine_components.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/world.h"
#include "platform/ui/procedural_image.h"
#include "platform/vcam/impulse_source.h"
#include "platform/vcam/virtual_camera.h"
#include "tests/support/registered_components.h"
#include "tests/support/test_world.h"

namespace {

using engine::ComponentRegistry;

using engine::testing::Find;

// Looks through the root objects only, so a child is not found, and of several objects with one
// name the first is returned. It throws instead of returning null, because the result is a
// reference; the test framework reports the exception as a failure.
engine::GameObject& Named(const std::string& name) {
    for (engine::GameObject* root : engine::World::Current().RootObjects())
        if (root->name == name) return *root;
    throw std::runtime_error("no object named " + name);
}

class RegisterScreenComponentsTest : public engine::testing::RegisteredComponentsTest {
  protected:
    // The base set-up has to come first, and the extra types have to be registered before a test
    // calls Load, since the scenes name them as component types.
    void SetUp() override {
        RegisteredComponentsTest::SetUp();
        // What the scenes below point at; content names these engine parts once the UI and camera
        // layers register them.
        ComponentRegistry::Register<engine::ProceduralImage>("ProceduralImage");
        ComponentRegistry::Register<engine::VirtualCamera>("VirtualCamera");
        ComponentRegistry::Register<engine::ImpulseSource>("ImpulseSource");
        ComponentRegistry::Register<engine::MeshRenderer>("MeshRenderer");
    }
    // Hides the base Load to fix the document name, so the tests pass only their objects.
    void Load(const std::string& objects) { RegisteredComponentsTest::Load(objects, "screen.json"); }
};

// Covers the four flicker components. duration, times, resetWhenStart and ignoreTimeScale are set
// on the colour flicker alone, which stands for the shared fields.
TEST_F(RegisterScreenComponentsTest, TheFlickersTakeTheirFieldsAndTheBaseOnes) {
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
    // The colour flicker is the only one here with every field authored, so it gets the longest
    // list of checks.
    const auto& color = Find<ColorFlicker>();
    EXPECT_EQ(color.duration, 0.2f);
    EXPECT_EQ(color.times, 3);
    EXPECT_TRUE(color.resetWhenStart && color.ignoreTimeScale);
    EXPECT_TRUE(color.mainRenderer.IsAlive());
    // The "type" key inside "fields" is a field of the flicker and is separate from the "type"
    // that names the component. It is given as the enum name "Emission".
    EXPECT_TRUE(color.isEmissionType());
    EXPECT_EQ(color.toColor, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(color.toAlpha, 0.5f);
    // Emission colours may go above 1, and the 3 has to arrive without being clamped.
    EXPECT_EQ(color.toEmissionColor, glm::vec4(3, 3, 3, 1));
    EXPECT_EQ(Find<CanvasFlicker>().toColor, glm::vec4(0, 1, 0, 1));
    // The same key, mainRenderer, points at a ProceduralImage here and at a MeshRenderer for the
    // colour flicker; each component resolves it by its own field type.
    EXPECT_TRUE(Find<CanvasFlicker>().mainRenderer.IsAlive());
    // This field refers to the object itself, so the name is read directly, while the scale
    // flicker below goes through a component to reach it.
    EXPECT_EQ(Find<ModelFlicker>().go->name, "Model");
    EXPECT_EQ(Find<ScaleFlicker>().targetScale, 2.0f);
    EXPECT_EQ(Find<ScaleFlicker>().mainRenderer->gameObject()->name, "Model");
}

// Loads the fever bar, the camera rig and the screen shake together, and checks plain values as
// well as references between objects.
TEST_F(RegisterScreenComponentsTest, TheFeverBarAndTheCameraRigTakeTheirFields) {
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
    // "Fill" is authored for both fillBar and feverBarFlicker. The same name gives two different
    // components, the image for one and the flicker for the other.
    EXPECT_EQ(bar.feverBarFlicker.Get(), &flicker);
    // The release text is loaded inactive, and a reference to an inactive object still counts as
    // alive.
    EXPECT_TRUE(bar.fillBar.IsAlive() && bar.releaseText.IsAlive());
    const auto& rig = Find<CameraManager>();
    // Two cameras are in the scene, so the names are compared to show that normal and zoom are not
    // swapped.
    EXPECT_EQ(rig.normalCam->gameObject().name, "Normal");
    EXPECT_EQ(rig.zoomCam->gameObject().name, "Zoom");
    EXPECT_EQ(rig.cameraAgent->gameObject()->name, "Agent");
    const auto& dolly = Find<DollyZoom>();
    // The three numbers differ from one another, so a value stored under the wrong field would be
    // noticed.
    EXPECT_EQ(dolly.fieldOfView, 50.0f);
    EXPECT_EQ(dolly.distance, 12.0f);
    EXPECT_EQ(dolly.width, 8.0f);
    const auto& shake = Find<ScreenShake>();
    // All three strengths point at one impulse source, which is allowed; the test asks only that
    // each reference is resolved.
    EXPECT_TRUE(shake.sourceLight.IsAlive() && shake.sourceMedium.IsAlive() && shake.sourceHeavy.IsAlive());
}

// Checks the panels' fields first, then follows two authored callbacks from the controller to the
// objects they name.
TEST_F(RegisterScreenComponentsTest, ThePanelsTakeTheirFieldsAndTheButtonsCallByName) {
    Load(R"(
        {"name": "Black"}, {"name": "White"}, {"name": "Start"}, {"name": "InGame"}, {"name": "Fail"},
        {"name": "Win"}, {"name": "Hand"}, {"name": "Hand End"}, {"name": "Marker"},
        {"name": "Label", "components": [{"type": "Text"}]},
        {"name": "UI", "components": [
            {"type": "UIManager", "fields": {"blackBG": "Black", "whiteBG": "White", "startPanel": "Start",
                "inGamePanel": "InGame", "failPanel": "Fail", "winPanel": "Win"}},
            {"type": "UIController", "fields": {"mainManager": "UI", "hideStartPanelOnTouch": false,
                "useLevelLoader": false, "listenToLeanEvent": true, "levelStartEvent": "LevelStart",
                "levelFailEvent": "LevelFail", "levelCompleteEvent": "LevelComplete",
                "resetCallback": [{"target": "Marker", "method": "SetActive", "argument": false}],
                "nextLevelCallback": [
                    {"target": {"object": "UI", "component": "UIManager"}, "method": "ShowFailPanel"},
                    {"target": null, "method": "Anything"}]}},
            {"type": "StartPanel", "fields": {"hand": "Hand", "handEndPos": "Hand End", "text1": "Label",
                "text2": "Label", "text": "HOLD", "moveDuration": 2}}]})");
    auto& controller = Find<OrvikGUI::UIController>();
    // The controller names its own object, "UI", and gets the manager that sits beside it.
    EXPECT_EQ(controller.mainManager.Get(), &Find<OrvikGUI::UIManager>());
    EXPECT_FALSE(controller.hideStartPanelOnTouch);
    EXPECT_FALSE(controller.useLevelLoader);
    EXPECT_TRUE(controller.listenToLeanEvent);
    // Events are authored by name and compared with the event values, one for each stage of a
    // level.
    EXPECT_EQ(controller.levelStartEvent, LevelStart);
    EXPECT_EQ(controller.levelFailEvent, LevelFail);
    EXPECT_EQ(controller.levelCompleteEvent, LevelComplete);
    // The binding with a null target is kept and counted, so the list has 2 entries and not 1.
    EXPECT_EQ(controller.nextLevelCallback.bindingCount(), 2);

    // Gives the panels a frame before the callbacks run.
    world.Step();
    controller.ResetLevel();
    // The reset callback targets the object itself and passes false to SetActive, so the marker is
    // switched off.
    EXPECT_FALSE(Named("Marker").activeSelf());
    controller.NextLevel();
    // The first binding names a component on "UI" and shows the fail panel. The second has no
    // target, and the call has to get past it without failing. The panel name is a C string, so
    // its text is compared, not its address.
    EXPECT_STREQ(OrvikGUI::UIManager::currentPanel(), "fail");

    const auto& panel = Find<OrvikGUI::StartPanel>();
    EXPECT_EQ(panel.text, "HOLD");
    EXPECT_EQ(panel.moveDuration, 2.0f);
    // text1 and text2 share the one label in the scene, which is enough to show that both keys are
    // bound.
    EXPECT_TRUE(panel.text1.IsAlive() && panel.text2.IsAlive() && panel.handEndPos.IsAlive());
}

}  // namespace
