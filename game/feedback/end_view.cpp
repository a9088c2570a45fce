/*
 * Awake subscribes Frame to LevelComplete; Frame checks for a camera manager because SmoothLookAt
 * throws without one.
 */
#include "game/feedback/end_view.h"

#include "core/tween_ext.h"
#include "game/feedback/camera_manager.h"
#include "platform/scene/transform.h"

void EndView::Awake() {
    TweenExt::Add(this, LevelComplete, &EndView::Frame);
}

void EndView::Frame() {
    if (CameraManager::instance) CameraManager::SmoothLookAt(transform().position() + offset, time);
}
