// CameraBrain: puts the real camera where the live virtual camera asks, blending between views.
//
// It sits on the real camera's object. Each LateUpdate (after game code and tweens have moved
// the followed points) it:
//   1. takes the best virtual camera (VirtualCamera::Best: highest priority among the active
//      and enabled ones, ties to the one activated last);
//   2. when that differs from the one it showed, blends from the old view to the new over
//      defaultBlend seconds along blendEase. The old view keeps following its own target during
//      the blend (a deactivated camera still frames), unless it is gone or the switch
//      interrupts a running blend: then the blend starts from the pose shown at that moment.
//      The very first camera, a switch with defaultBlend 0, and a switch to no camera at all,
//      cut at once (with no camera the output stays where it was);
//   3. adds the offsets of the running impulses (ImpulseSource) times impulseGain to the position;
//   4. stores the result as its output, writes position and rotation to its own transform
//      when writeTransform is set, and, once some virtual camera has been shown, writes the lens
//      (field of view and clip planes) to the Camera on its object, if there is one. Before
//      any virtual camera has been live the Camera keeps its own lens.
// The blend's clock is scaled game time (real time with ignoreTimeScale); the frame that
// switches shows the old view, each later frame advances by its delta, so the pose is the
// halfway blend once half of defaultBlend has passed. Impulses run on the same clock.
#pragma once

#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/tween/ease.h"
#include "platform/vcam/camera_state.h"
#include "platform/vcam/impulse_source.h"
#include "platform/vcam/virtual_camera.h"

namespace engine {

class CameraBrain : public Behaviour {
  public:
    /// Seconds a change of the live camera takes; 0 cuts.
    float defaultBlend = 1.0f;
    /// Shape of the blend's progress.
    Ease blendEase = Ease::InOutCubic;
    /// Run blends and impulses on real time instead of game time.
    bool ignoreTimeScale = false;
    /// Write the output pose to this object's transform.
    bool writeTransform = true;
    /// Play impulses; while off, impulses sent are dropped.
    bool listenToImpulses = true;
    /// Gain on every impulse's offset.
    float impulseGain = 1.0f;

    void LateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;

    /// The virtual camera shown (or blended toward); nullptr when none is active.
    VirtualCamera* ActiveVirtualCamera() const { return active.Get(); }
    /// The camera blended away from while a blend runs from a live view; nullptr otherwise.
    VirtualCamera* OutgoingVirtualCamera() const { return blending ? outgoing.Get() : nullptr; }
    bool isBlending() const { return blending; }
    /// How far the running blend is in time, 0..1 (1 when none runs).
    float blendProgress() const;

    /// The last output: pose with the shake, and lens.
    const CameraState& state() const { return output; }
    glm::vec3 outputPosition() const { return output.position; }
    glm::quat outputRotation() const { return output.rotation; }
    float outputFieldOfView() const { return output.lens.fieldOfView; }
    /// The shake in the last output, world units.
    glm::vec3 impulseOffset() const { return shake; }

    /// Starts playing `impulse` (what ImpulseSource calls); ignored while not listening.
    void AddImpulse(const Impulse& impulse);

    /// Every enabled brain on an active object, in the order they were enabled.
    static const std::vector<CameraBrain*>& Enabled();

  private:
    struct Running {
        Impulse impulse;
        float elapsed = 0.0f;
    };

    // The blended (or settled) state before the shake.
    CameraState ViewState();

    Ref<VirtualCamera> active;
    Ref<VirtualCamera> outgoing;  // the blend's source while it can still be asked
    CameraState outgoingState;    // its last state, or the frozen pose the blend starts from
    bool blending = false;
    float blendElapsed = 0.0f;
    float blendDuration = 0.0f;
    bool hasView = false;  // some camera has been shown
    CameraState view;      // the last state before the shake
    CameraState output;
    glm::vec3 shake{0.0f};
    std::vector<Running> impulses;
};

}  // namespace engine
