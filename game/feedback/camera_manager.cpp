#include "game/feedback/camera_manager.h"

engine::Ref<CameraManager> CameraManager::instance;

void CameraManager::SetZoomOut(bool) {}
