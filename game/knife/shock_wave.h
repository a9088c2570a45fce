// ShockWave: a second cutting volume with a trail, sent a few units ahead along its local z.
//
// Its volume is switched on only while a wave travels. The wave stays where its move ended;
// PlayerController::ShockWave puts it at the player before each pulse.
#pragma once

#include "platform/scene/component.h"

namespace engine {
class TrailRenderer;
}

class SliceCollider;

class ShockWave : public engine::Behaviour {
  public:
    /// The wave's own cutting volume.
    engine::Ref<SliceCollider> collider;
    /// The wave's visible trail.
    engine::Ref<engine::TrailRenderer> trailRenderer;
    /// Distance one pulse travels along the local z axis.
    float offset = 5.0f;
    /// Seconds one pulse takes.
    float time = 1.0f;

    /// Sends one wave: the trail restarts, the volume goes on, the object moves by offset along
    /// its local z (ease-out-sine) and at the end the trail stops and clears and the volume goes off.
    void Pulse();

    /// The trail waits for the first pulse.
    void Start() override;
};
