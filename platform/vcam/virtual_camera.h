// VirtualCamera: one way of looking at the scene that the camera system can pick.
//
// A virtual camera draws nothing itself. The CameraBrain on the real camera takes the view of
// the live one, the highest priority among the virtual cameras that are active and enabled
// (ties: the one activated last), and blends when that changes. So a view is switched on by
// activating its object (or raising its priority) and off by deactivating it.
//
// Framing, the view this camera asks for (State()):
//   - orientation: the camera object's own rotation, as authored; the framing never turns the
//     camera object itself, so it stays the rig's fixed direction;
//   - position:    with `follow` set, follow's world position + body.followOffset (world axes)
//                  − forward × body.cameraDistance, where forward is the orientation's +z: the
//                  camera backs away from the followed point along its own line of sight.
//                  Without `follow`, the camera object's own world position;
//   - rotation:    with `lookAt` set, turned from that position toward lookAt's world position
//                  (up as close to world up as it can); otherwise the orientation. Following and
//                  looking at the same point with a zero offset leaves the orientation as it is.
//   - lens:        `lens`.
#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"
#include "platform/vcam/camera_state.h"

namespace engine {

/// How the camera keeps its followed point framed.
struct FramingBody {
    /// Distance in world units from the followed point (plus offset) back to the camera.
    float cameraDistance = 10.0f;
    /// Added to the followed point, in world units on world axes.
    glm::vec3 followOffset{0.0f};
};

class VirtualCamera : public Behaviour {
  public:
    /// Higher wins among the active virtual cameras.
    int priority = 10;
    Lens lens;
    /// The point the body frames; empty: the camera stays where its object is.
    Ref<Transform> follow;
    /// The point the camera turns toward; empty: it keeps its object's rotation.
    Ref<Transform> lookAt;
    FramingBody body;

    /// The pose and lens this camera asks for now (see the file comment).
    CameraState State() const;
    /// True while some CameraBrain shows this camera, alone or as either end of a blend.
    bool isLive() const;

    void OnEnable() override;
    void OnDisable() override;

    /// The virtual camera a brain shows now: highest priority among the active and enabled ones,
    /// ties to the one activated last; nullptr when there is none.
    static VirtualCamera* Best();

  private:
    uint64_t activation = 0;  // when it last became active and enabled; later is larger
};

}  // namespace engine
