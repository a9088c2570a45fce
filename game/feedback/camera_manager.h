// CameraManager: switches the zoomed-out fever view and moves the camera's target point.
// (Interface first; the rig itself is being written.)
#pragma once

#include "platform/scene/component.h"

class CameraManager : public engine::Behaviour {
  public:
    static engine::Ref<CameraManager> instance;

    /// Shows (true) or hides the zoomed-out fever camera; nothing without a manager.
    static void SetZoomOut(bool state);
};
