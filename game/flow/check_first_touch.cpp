#include "game/flow/check_first_touch.h"

#include "core/tween_ext.h"
#include "game/knife/player_controller.h"
#include "platform/analytics/analytics.h"
#include "platform/input/input.h"

void CheckFirstTouch::Update() {
    if (!engine::Input::GetMouseButtonDown(0)) return;
    controller->SetEnabled(true);
    controller->HandleTouch();
    SetEnabled(false);
    TweenExt::dispatch(this, LevelStart);
    engine::Analytics::GameStarted();
}
