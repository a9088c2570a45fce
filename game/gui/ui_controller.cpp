#include "game/gui/ui_controller.h"

#include "core/tween_ext.h"
#include "game/flow/level_loader.h"
#include "platform/input/input.h"

namespace OrvikGUI {

void UIController::Awake() {
    if (!listenToLeanEvent) return;
    // Listeners and the wait live as long as the object; this component may go before it.
    const engine::Ref<UIController> self(this);
    TweenExt::Add(this, levelStartEvent, [self] {
        if (self) self->mainManager->ShowInGamePanel();
    });
    TweenExt::Add(this, levelFailEvent, [self] {
        if (self) self->mainManager->ShowFailPanel();
    });
    TweenExt::Add(this, levelCompleteEvent, [self] {
        if (!self) return;
        const engine::Ref<UIManager> manager = self->mainManager;
        TweenExt::After(self.Get(), kWinPanelDelay, [manager] {
            if (manager) manager->ShowWinPanel();
        });
    });
}

void UIController::Update() {
    if (hideStartPanelOnTouch && engine::Input::GetMouseButtonDown(0)) {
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
