// Approacher: makes its object chase a target with a critically damped follow, and calls back once
// the object has come within stopTreshold of it.
//
// Its settings are not authored; code sets them through the chainable operations below. MoveTo,
// SetStartRatio and SetDelay each restart the chase: the follow begins again with zero velocity
// and the object first jumps startRatio of the remaining way to the target. Give the target first
// (MoveTo): a restart without one starts a follow that stops itself at its first update.
//
//     go.AddComponent<Approacher>().MoveTo(target, 0.2f, 0.25f).SetOnComplete([&] { Arrived(); });
#pragma once

#include <functional>

#include <glm/vec3.hpp>

#include "core/tween_id.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"

class Approacher : public engine::Behaviour {
  public:
    /// What to chase; followed to its current world position every frame.
    engine::Ref<engine::Transform> target;
    /// Smooth time of the damped follow, in seconds.
    float smoothTime = 1.0f;
    /// World distance at which the chase ends.
    float stopTreshold = 0.25f;
    /// Fraction of the remaining way to jump at each restart (clamped to 0..1 when used).
    float startRatio = 0.0f;
    /// Seconds (scaled) before the follow moves.
    float startDelay = 0.0f;
    /// Runs once when the chase ends by arriving; may be empty.
    std::function<void()> callback;
    /// The follow tween.
    TweenID followTween;

    /// Stores the three values, then restarts the chase.
    Approacher& MoveTo(engine::Transform& _target, float _smoothTime, float _stopTreshold);
    Approacher& SetStartRatio(float _ratio);
    Approacher& SetDelay(float _delay);
    /// Sets what runs on arrival; does not restart.
    Approacher& SetOnComplete(std::function<void()> _callBack);
    /// Stops the chase where the object is; the callback does not run.
    void CancelTween();

    /// The follow's velocity now, in world units per second.
    glm::vec3 velocity() const { return followVelocity; }

  private:
    void Restart();
    // One frame of the follow, then the arrival check.
    void Follow();

    glm::vec3 followVelocity{0.0f};
};
