// Registration of the screen's components: the fever bar, the camera rig, the panels and flickers,
// with their authored fields, and the methods authored calls (buttons, callback lists) may name.
#include "core/lean_event.h"
#include "game/feedback/camera_manager.h"
#include "game/feedback/dolly_zoom.h"
#include "game/feedback/fever_bar.h"
#include "game/feedback/fever_bar_flicker.h"
#include "game/feedback/screen_shake.h"
#include "game/gui/start_panel.h"
#include "game/gui/ui_controller.h"
#include "game/gui/ui_manager.h"
#include "harvo_runtime/canvas_flicker.h"
#include "harvo_runtime/color_flicker.h"
#include "harvo_runtime/flicker.h"
#include "harvo_runtime/model_flicker.h"
#include "harvo_runtime/scale_flicker.h"
#include "platform/content/component_registry.h"
#include "platform/ui/callback_list_codec.h"
#include "platform/ui/method_registry.h"

using engine::ComponentRegistry;
using engine::MethodRegistry;

namespace {

// Registers the enum, then the Flicker base, then the types that inherit from it. Keep the base
// ahead of them. FeverBarFlicker, registered in RegisterFeedback, builds on the same base, which
// is why this function is called first.
void RegisterFlickers() {
    // Content picks a value by these strings, each tied to its enumerator, so reordering the C++
    // enum does not change what a name means. A new enumerator has no name in content until it
    // gets a row here.
    ComponentRegistry::RegisterEnum<ColorFlickerType>("ColorFlickerType",
                                                      {{"Color", ColorFlickerType::Color},
                                                       {"Alpha", ColorFlickerType::Alpha},
                                                       {"Emission", ColorFlickerType::Emission}});

    // The timing fields shared by the whole family are listed once here; the derived types take
    // them over through Inherit instead of repeating them.
    ComponentRegistry::Register<Flicker>("Flicker")
        .Field("duration", &Flicker::duration)
        .Field("times", &Flicker::times)
        .Field("resetWhenStart", &Flicker::resetWhenStart)
        .Field("ignoreTimeScale", &Flicker::ignoreTimeScale);
    // There is one target for each ColorFlickerType: toColor, toAlpha and toEmissionColor. All
    // three can be authored whichever type is chosen.
    ComponentRegistry::Register<ColorFlicker>("ColorFlicker")
        .Inherit<Flicker>()
        .Field("mainRenderer", &ColorFlicker::mainRenderer)
        .Field("type", &ColorFlicker::type)
        .Field("toColor", &ColorFlicker::toColor)
        .Field("toAlpha", &ColorFlicker::toAlpha)
        .Field("toEmissionColor", &ColorFlicker::toEmissionColor);
    // mainRenderer and toColor repeat names used by ColorFlicker but bind to CanvasFlicker's own
    // members, so a change to one class's fields does not carry over to the other.
    ComponentRegistry::Register<CanvasFlicker>("CanvasFlicker")
        .Inherit<Flicker>()
        .Field("mainRenderer", &CanvasFlicker::mainRenderer)
        .Field("toColor", &CanvasFlicker::toColor);
    ComponentRegistry::Register<ModelFlicker>("ModelFlicker")
        .Inherit<Flicker>()
        .Field("go", &ModelFlicker::go);
    ComponentRegistry::Register<ScaleFlicker>("ScaleFlicker")
        .Inherit<Flicker>()
        .Field("mainRenderer", &ScaleFlicker::mainRenderer)
        .Field("targetScale", &ScaleFlicker::targetScale);

    // Blink and Reset are registered once, for the base class; no derived flicker registers its
    // own.
    MethodRegistry::Register<Flicker>("Blink", &Flicker::Blink);
    MethodRegistry::Register<Flicker>("Reset", &Flicker::Reset);
    // Registered for ColorFlicker because the method belongs to that class and not to the shared
    // base.
    MethodRegistry::Register<ColorFlicker>("ResetEmission", &ColorFlicker::ResetEmission);
}

// Needs RegisterFlickers to have run, since the first type here inherits Flicker's fields.
// FeverBarFlicker also comes before FeverBar, which has a field for one.
void RegisterFeedback() {
    ComponentRegistry::Register<FeverBarFlicker>("FeverBarFlicker")
        .Inherit<Flicker>()
        .Field("mPImage", &FeverBarFlicker::mPImage)
        .Field("color", &FeverBarFlicker::color)
        .Field("scaleBy", &FeverBarFlicker::scaleBy);
    ComponentRegistry::Register<FeverBar>("FeverBar")
        .Field("fillBar", &FeverBar::fillBar)
        .Field("feverBarFlicker", &FeverBar::feverBarFlicker)
        .Field("releaseText", &FeverBar::releaseText)
        .Field("cdTime", &FeverBar::cdTime);
    // normalCam and zoomCam are also read by OutOfView::Now, which adds a view for each camera
    // that is set and a halfway blend when both are. Leaving one empty therefore removes two of
    // those views.
    ComponentRegistry::Register<CameraManager>("CameraManager")
        .Field("normalCam", &CameraManager::normalCam)
        .Field("zoomCam", &CameraManager::zoomCam)
        .Field("cameraAgent", &CameraManager::cameraAgent);
    // width can be authored directly, and the StoreWidth command below is registered for the same
    // component.
    ComponentRegistry::Register<DollyZoom>("DollyZoom")
        .Field("fieldOfView", &DollyZoom::fieldOfView)
        .Field("distance", &DollyZoom::distance)
        .Field("width", &DollyZoom::width);
    // One source per strength, in step with the three shake commands below; a further strength
    // would need both a field and a method.
    ComponentRegistry::Register<ScreenShake>("ScreenShake")
        .Field("sourceLight", &ScreenShake::sourceLight)
        .Field("sourceMedium", &ScreenShake::sourceMedium)
        .Field("sourceHeavy", &ScreenShake::sourceHeavy);

    MethodRegistry::Register<DollyZoom>("SetFieldOfView", &DollyZoom::SetFieldOfView);
    MethodRegistry::Register<DollyZoom>("SetDistance", &DollyZoom::SetDistance);
    MethodRegistry::Register<DollyZoom>("StoreWidth", &DollyZoom::StoreWidth);
    // The command names drop the underscore of the C++ methods: content says "LightShake" for
    // _LightShake. ProgressData's "_value" does the opposite and keeps it, so check the string and
    // not the member name.
    MethodRegistry::Register<ScreenShake>("LightShake", &ScreenShake::_LightShake);
    MethodRegistry::Register<ScreenShake>("MediumShake", &ScreenShake::_MediumShake);
    MethodRegistry::Register<ScreenShake>("HeavyShake", &ScreenShake::_HeavyShake);
}

// The using directive stays inside this function, so the names of OrvikGUI do not leak into the
// other registrations.
void RegisterPanels() {
    using namespace OrvikGUI;
    // These ten names are the whole vocabulary of events for content. CountDownLabel's
    // registration depends on this table too, so renaming a string affects more than the panels.
    ComponentRegistry::RegisterEnum<LeanEvent>("LeanEvent", {{"CountDownStart", CountDownStart},
                                                             {"CountDownEnd", CountDownEnd},
                                                             {"LevelStart", LevelStart},
                                                             {"LevelFail", LevelFail},
                                                             {"LevelComplete", LevelComplete},
                                                             {"FirstSlice", FirstSlice},
                                                             {"AllSlice", AllSlice},
                                                             {"Sliced", Sliced},
                                                             {"EnterFever", EnterFever},
                                                             {"ExitFever", ExitFever}});

    // Each of the four panels has a matching Show command below; the two backgrounds have none.
    ComponentRegistry::Register<UIManager>("UIManager")
        .Field("blackBG", &UIManager::blackBG)
        .Field("whiteBG", &UIManager::whiteBG)
        .Field("inGamePanel", &UIManager::inGamePanel)
        .Field("failPanel", &UIManager::failPanel)
        .Field("winPanel", &UIManager::winPanel)
        .Field("startPanel", &UIManager::startPanel);
    // resetCallback and nextLevelCallback are authored lists of calls, for which
    // callback_list_codec.h is included. A method they name has to be registered with
    // MethodRegistry first.
    ComponentRegistry::Register<UIController>("UIController")
        .Field("mainManager", &UIController::mainManager)
        .Field("hideStartPanelOnTouch", &UIController::hideStartPanelOnTouch)
        .Field("useLevelLoader", &UIController::useLevelLoader)
        .Field("listenToLeanEvent", &UIController::listenToLeanEvent)
        .Field("levelStartEvent", &UIController::levelStartEvent)
        .Field("levelFailEvent", &UIController::levelFailEvent)
        .Field("levelCompleteEvent", &UIController::levelCompleteEvent)
        .Field("resetCallback", &UIController::resetCallback)
        .Field("nextLevelCallback", &UIController::nextLevelCallback);
    // text, text1 and text2 are three separate keys bound to three members; a slip of one
    // character still compiles if string and pointer disagree.
    ComponentRegistry::Register<StartPanel>("StartPanel")
        .Field("hand", &StartPanel::hand)
        .Field("handEndPos", &StartPanel::handEndPos)
        .Field("text1", &StartPanel::text1)
        .Field("text2", &StartPanel::text2)
        .Field("text", &StartPanel::text)
        .Field("moveDuration", &StartPanel::moveDuration);

    MethodRegistry::Register<UIManager>("ShowStartPanel", &UIManager::ShowStartPanel);
    MethodRegistry::Register<UIManager>("ShowInGamePanel", &UIManager::ShowInGamePanel);
    MethodRegistry::Register<UIManager>("ShowWinPanel", &UIManager::ShowWinPanel);
    MethodRegistry::Register<UIManager>("ShowFailPanel", &UIManager::ShowFailPanel);
    MethodRegistry::Register<UIManager>("ClearData", &UIManager::ClearData);
    MethodRegistry::Register<UIController>("ResetLevel", &UIController::ResetLevel);
    MethodRegistry::Register<UIController>("NextLevel", &UIController::NextLevel);
    MethodRegistry::Register<StartPanel>("SetText", &StartPanel::SetText);
}

}  // namespace

// RegisterFlickers has to stay ahead of RegisterFeedback, because FeverBarFlicker inherits the
// Flicker registration.
void RegisterScreenComponents() {
    RegisterFlickers();
    RegisterFeedback();
    RegisterPanels();
}
