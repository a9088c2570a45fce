// UIController: decides when the panels switch and carries the win and fail panels' buttons.
//
// With listenToLeanEvent set it registers, when created, three bus listeners in this order: the start
// event shows the in-game panel, the fail event the fail panel, and the complete event the win panel
// 0.5 s (game time) later; that wait is not kept and nothing cancels it but the end of this object.
// The first touch shows the in-game panel once, while hideStartPanelOnTouch is set.
//
// The retry and next-level buttons go to LevelLoader, or with useLevelLoader cleared to the two
// authored callback lists (normally bound to LevelManager's ReloadScene and LoadNewLevel).
#pragma once

#include "core/lean_event.h"
#include "game/gui/ui_manager.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/ui/callback_list.h"

namespace OrvikGUI {

class UIController : public engine::Behaviour {
  public:
    /// Seconds between the complete event and the win panel.
    static constexpr float kWinPanelDelay = 0.5f;

    /// The manager it drives.
    engine::Ref<UIManager> mainManager;
    /// Show the in-game panel on the first touch; cleared when that happens.
    bool hideStartPanelOnTouch = true;
    /// The retry and next buttons go to LevelLoader instead of the callback lists.
    bool useLevelLoader = true;
    /// Register the three bus listeners when created.
    bool listenToLeanEvent = false;
    LeanEvent levelStartEvent = CountDownStart;
    LeanEvent levelFailEvent = CountDownStart;
    LeanEvent levelCompleteEvent = CountDownStart;
    /// Run by the retry button when useLevelLoader is cleared.
    engine::CallbackList resetCallback;
    /// Run by the next-level button when useLevelLoader is cleared.
    engine::CallbackList nextLevelCallback;

    /// The retry button.
    void ResetLevel();
    /// The next-level button.
    void NextLevel();

    void Awake() override;
    void Update() override;
};

}  // namespace OrvikGUI
