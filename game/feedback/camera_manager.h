// CameraManager: switches the zoomed-out fever view and moves the camera's target point.
//
// The virtual cameras frame `cameraAgent`. The zoomed-out view is `zoomCam`, whose object is active
// only while zoomed out; it must outrank `normalCam` by priority (authored), which is never switched
// off. The agent can follow a body (each frame, with an offset), jump, or glide to a point; while
// following, the next frame's follow step overrides a jump or a glide.
//
// One per scene: a newer manager replaces (destroys) the older one. Apart from SetZoomOut, the static
// operations need a manager to exist and throw engine::NullReferenceError without one.
#pragma once

#include <glm/vec3.hpp>

#include "core/tween_id.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"
#include "platform/vcam/virtual_camera.h"

class CameraManager : public engine::Behaviour {
  public:
    static engine::Ref<CameraManager> instance;

    /// The normal view; never changed here.
    engine::Ref<engine::VirtualCamera> normalCam;
    /// The zoomed-out fever view.
    engine::Ref<engine::VirtualCamera> zoomCam;
    /// The point the virtual cameras follow and look at.
    engine::Ref<engine::Transform> cameraAgent;

    /// Added to the followed body's position.
    glm::vec3 followOffset{0.0f};
    /// The body followed while followMode.
    engine::Ref<engine::Transform> followTransform;
    bool followMode = false;

    /// Shows (true) or hides the zoomed-out fever camera; nothing without a manager.
    static void SetZoomOut(bool state);
    /// Puts the agent on `body` every frame, at `offset` from it.
    static void Follow(engine::Transform& body);
    static void Follow(engine::Transform& body, glm::vec3 offset);
    /// Stops following and leaves the agent where it is; nothing while not following.
    static void Freeze();
    /// Puts the agent at world position `pos` now.
    static void HardLookAt(glm::vec3 pos);
    /// Glides the agent to world position `pos` over `time` seconds (ease-in-out-quad); a new glide
    /// replaces the one running.
    static void SmoothLookAt(glm::vec3 pos, float time = 0.7f);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    TweenID smoothTween;
};
