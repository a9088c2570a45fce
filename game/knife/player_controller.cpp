/*
 * Turns the press and release of mouse button 0 into knife moves or a fever, with SetKnifeDown
 * keeping the animation and the trigger volume in step. A fever is one timed tween held in
 * feverTween; its start and completion callbacks raise the fever events and drive the camera and
 * the speed lines. Cuts arrive as the Sliced event and charge the bar. Either end of the level
 * disables touch handling and movement and switches the fever's effects off.
 */
#include "game/knife/player_controller.h"

#include <functional>

#include "core/tween_ext.h"
#include "game/feedback/camera_manager.h"
#include "game/feedback/fever_bar.h"
#include "game/knife/player_movement.h"
#include "game/knife/shock_wave.h"
#include "game/knife/slice_collider.h"
#include "game/knife/slicer_animation.h"
#include "platform/input/input.h"
#include "platform/particles/particle_system.h"
#include "platform/scene/game_object.h"

namespace {
// Fever charge of one cut: 500 of them leave the bar a hair below full, so the 501st fills it.
constexpr float kChargePerSlice = 0.002f;
}  // namespace

void PlayerController::Awake() {
    TweenExt::Add(this, Sliced, &PlayerController::OnSliced);
    TweenExt::Add(this, LevelFail, &PlayerController::OnLevelFail);
    TweenExt::Add(this, LevelComplete, &PlayerController::OnLevelComplete);
}

void PlayerController::Start() {
    movement->SetEnabled(true);
}

void PlayerController::HandleTouch() {
    if (engine::Input::GetMouseButtonDown(0)) {
        if (inFever()) return;
        SetKnifeDown(true);
    } else if (engine::Input::GetMouseButtonUp(0)) {
        if (FeverBar::hasFever)
            EnterFever();
        else
            SetKnifeDown(false);
    }
}

void PlayerController::SetKnifeDown(bool state) {
    if (state)
        slicerAnimation->Down();
    else
        slicerAnimation->Up();
    collider->SetActive(state);
}

void PlayerController::CheckKnifeUp() {
    if (!engine::Input::GetMouseButton(0)) SetKnifeDown(false);
}

void PlayerController::EnterFever() {
    if (inFever()) return;
    // The id has to be stored in feverTween because inFever() reads it there.
    TweenExt::setTweenId(TweenExt::After(this, feverDuration, &PlayerController::OnExitFever)
                             .setOnStart(TweenExt::Bound(this, &PlayerController::OnEnterFever)),
                         feverTween);
}

void PlayerController::OnEnterFever() {
    // The leading :: picks the event; inside this class a plain EnterFever names the method.
    TweenExt::dispatch(this, ::EnterFever);
    CameraManager::SetZoomOut(true);
    speedLine->Play();
}

void PlayerController::OnExitFever() {
    TweenExt::dispatch(this, ExitFever);
    CameraManager::SetZoomOut(false);
    speedLine->Stop();
    // If the finger left the screen during the fever, its release has already passed and no other
    // will come to lift the knife, so the held state is checked here.
    CheckKnifeUp();
}

void PlayerController::OnSliced() {
    // Cuts made during a fever add nothing, so one fever cannot charge the next.
    if (!inFever()) FeverBar::Add(kChargePerSlice);
}

void PlayerController::OnLevelComplete() {
    // With Update off, a later touch cannot lower the knife again after the lift below.
    SetEnabled(false);
    movement->SetEnabled(false);
    SetKnifeDown(false);
    CameraManager::SetZoomOut(false);
    speedLine->Stop();
    // Raised even when no fever is running; PlayerMovement then just sets its normal speed again.
    TweenExt::dispatch(this, ExitFever);
}

void PlayerController::OnLevelFail() {
    SetEnabled(false);
    movement->SetEnabled(false);
    // The volume goes off where the knife is; the knife is not lifted.
    collider->SetActive(false);
    CameraManager::SetZoomOut(false);
    speedLine->Stop();
    TweenExt::dispatch(this, ExitFever);
}

void PlayerController::ShockWave() {
    shockWave->transform().SetPosition(movement->transform().position());
    shockWave->Pulse();
}
