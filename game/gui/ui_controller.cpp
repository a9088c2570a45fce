/*
 * Translates bus events, the first touch and button calls into panel switches or level loading.
 * Awake wires the events, Update watches for the touch, and the two button methods choose their
 * target when called.
 */
#include "game/gui/ui_controller.h"

#include "core/tween_ext.h"
#include "game/flow/level_loader.h"
#include "platform/input/input.h"
#include "platform/ui/ui_event_system.h"

namespace OrvikGUI {

void UIController::Awake() {
    if (!listenToLeanEvent) return;
    TweenExt::Add(this, levelStartEvent, [](UIController& ui) { ui.mainManager->ShowInGamePanel(); });
    TweenExt::Add(this, levelFailEvent, [](UIController& ui) { ui.mainManager->ShowFailPanel(); });
    TweenExt::Add(this, levelCompleteEvent, [](UIController& ui) {
        // The delayed call keeps its own reference to the manager and tests it when the wait ends,
        // because the manager may be destroyed during that half second.
        const engine::Ref<UIManager> manager = ui.mainManager;
        TweenExt::After(&ui, kWinPanelDelay, [manager] {
            if (manager) manager->ShowWinPanel();
        });
    });
}

void UIController::Update() {
    // A press on a button (the start panel's settings) is that button's: the start panel stays.
    if (hideStartPanelOnTouch && engine::Input::GetMouseButtonDown(0) &&
        engine::UiEventSystem::ButtonAt(engine::Input::mousePosition()) == nullptr) {
        // Cleared before the switch, so later touches no longer bring the in-game panel up over a
        // win or fail panel.
        hideStartPanelOnTouch = false;
        mainManager->ShowInGamePanel();
    }
}

void UIController::ResetLevel() {
    if (useLevelLoader) {
        LevelLoader::ReloadLevel();
    } else {
        resetCallback.Invoke();
    }
}

void UIController::NextLevel() {
    if (useLevelLoader) {
        LevelLoader::LoadNewLevel();
    } else {
        nextLevelCallback.Invoke();
    }
}

}  // namespace OrvikGUI
