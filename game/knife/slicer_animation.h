// SlicerAnimation: lifts and lowers the knife model with a short recoil and a tilt.
//
// The knife rests raised (local y = liftHeight) or lowered (local y = 0), level in both. Each
// move first tips the knife toward where it is going (by moving lookTarget, which shares the
// knife's parent and sits ahead of it, to that height) and then turns it back to level over
// rotateDownTime. Lowering also kicks the knife back along z and forward again (the recoil).
// A new move cancels the running vertical move and turn and starts from wherever the knife is.
#pragma once

#include <glm/glm.hpp>

#include "core/tween_id.h"
#include "platform/scene/component.h"
#include "platform/scene/transform.h"
#include "platform/tween/ease.h"

class SlicerAnimation : public engine::Behaviour {
  public:
    // ---- Authored ----
    /// The point the knife tips toward; only its local x and y are moved.
    engine::Ref<engine::Transform> lookTarget;
    /// Local height of the raised knife.
    float liftHeight = 1.5f;
    /// Seconds of the lowering move (the lift takes twice as long).
    float moveTime = 0.2f;
    /// Seconds of the turn back to level, after either move.
    float rotateDownTime = 0.3f;
    /// Ease of the lowering move.
    engine::Ease moveEase = engine::Ease::Linear;

    /// The knife's world position one unit ahead along world forward.
    glm::vec3 forwardPos() const { return transform().position() + glm::vec3(0.0f, 0.0f, 1.0f); }

    /// Lowers the knife over moveTime with a recoil there and back along local z.
    void Down();
    /// Lifts the knife over twice moveTime, overshooting a little.
    void Up();

    /// Starts raised and level.
    void Start() override;

  private:
    /// Puts lookTarget at `pos`'s local x and y and turns the knife to face it at once.
    void SetLookAt(glm::vec3 pos);
    /// Turns the knife back to facing world forward over rotateDownTime.
    void RotateToLevel();

    TweenID moveZTween;
    TweenID moveTween;
    TweenID rotateTween;
};
