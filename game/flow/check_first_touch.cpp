#include "game/flow/check_first_touch.h"

#include "core/tween_ext.h"
#include "game/knife/player_controller.h"
#include "platform/analytics/analytics.h"
#include "platform/input/input.h"
#include "platform/ui/ui_event_system.h"

void CheckFirstTouch::Update() {
    if (!engine::Input::GetMouseButtonDown(0)) return;
    // A press on a button (the start panel's settings) belongs to the button, not to the run.
    if (engine::UiEventSystem::ButtonAt(engine::Input::mousePosition()) != nullptr) return;
    controller->SetEnabled(true);
    controller->HandleTouch();
    SetEnabled(false);
    TweenExt::dispatch(this, LevelStart);
    engine::Analytics::GameStarted();
}
