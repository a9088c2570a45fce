// FloatingObject: bobs its object back and forth between where it rests and rest + offset.
//
// Move() starts an endless eased back-and-forth of the local position (one half-swing per
// duration); the far end is fixed at the call, so calling it again mid-swing shifts the rest point.
// Cancel() lets the bob run out: it finishes the half-swing it is in and one more, then stops.
#pragma once

#include <glm/vec3.hpp>

#include "core/tween_id.h"
#include "platform/scene/component.h"

class FloatingObject : public engine::Behaviour {
  public:
    /// The far end of the bob, relative to where it starts, in local units.
    glm::vec3 offset{0.0f, 1.0f, 0.0f};
    /// Seconds of one half-swing.
    float duration = 1.0f;
    /// Start bobbing when the component starts.
    bool autoStart = true;

    void Start() override;
    /// Starts the bob from the object's local position now (replacing a running one).
    void Move();
    /// Two more half-swings counted from now, then still; nothing when no bob runs.
    void Cancel();

    /// The bob's tween.
    TweenID mainTween;
};
