// ApproachStarter: sets the Approacher on its object off toward a target, on an authored call.
//
// An Approacher takes its target and timing through its operations only; this holds them as
// authored settings so a level can start the chase from a LevelTrigger: a wall that slides in
// across the track as the player nears it, a gate that sinks into the track when a countdown
// ends. Begin adds the Approacher if the object has none.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace engine {
class Transform;
}

class ApproachStarter : public engine::Behaviour {
  public:
    /// Where the object goes (authored).
    engine::Ref<engine::Transform> target;
    /// Smooth time of the chase, seconds.
    float smoothTime = 0.3f;
    /// Distance at which the chase ends, world units.
    float stopThreshold = 0.05f;

    /// Starts the chase (an authoring command).
    void Begin();
};
