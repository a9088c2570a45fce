/*
 * Moves one target transform and toggles one zoomed-out camera through static calls on the current
 * manager. Follow and Freeze just set state, which Update applies to the agent each frame;
 * HardLookAt and SmoothLookAt act on the agent directly.
 */
#include "game/feedback/camera_manager.h"

#include "core/tween_ext.h"
#include "platform/scene/game_object.h"
#include "platform/tween/ease.h"
#include "platform/tween/tweens.h"

engine::Ref<CameraManager> CameraManager::instance;

void CameraManager::SetZoomOut(bool state) {
    if (!instance) return;
    instance->zoomCam->gameObject().SetActive(state);
}

void CameraManager::Follow(engine::Transform& body) {
    Follow(body, glm::vec3(0.0f));
}

void CameraManager::Follow(engine::Transform& body, glm::vec3 offset) {
    CameraManager& manager = *instance;
    manager.followTransform = &body;
    manager.followOffset = offset;
    manager.followMode = true;
}

void CameraManager::Freeze() {
    CameraManager& manager = *instance;
    if (!manager.followMode) return;
    manager.followTransform = nullptr;
    manager.followOffset = glm::vec3(0.0f);
    manager.followMode = false;
}

void CameraManager::HardLookAt(glm::vec3 pos) {
    instance->cameraAgent->SetPosition(pos);
}

void CameraManager::SmoothLookAt(glm::vec3 pos, float time) {
    CameraManager& manager = *instance;
    // The id is kept so that OnDestroy can stop a glide still running.
    TweenExt::setTweenId(
        engine::Tweens::Move(manager.cameraAgent, pos, time).setEase(engine::Ease::InOutQuad),
        manager.smoothTween);
}

void CameraManager::Awake() {
    // The identity test keeps a manager that is already current from destroying itself.
    if (instance && instance.Get() != this) engine::Destroy(*instance);
    instance = this;
}

void CameraManager::Update() {
    // A followed body that has been destroyed leaves the agent where it is.
    if (followMode && followTransform) cameraAgent->SetPosition(followTransform->position() + followOffset);
}

void CameraManager::OnDestroy() {
    // The glide moves the agent, not this component, so it is stopped here explicitly.
    smoothTween.Cancel();
}
