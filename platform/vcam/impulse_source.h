// Impulses: short shakes of the view, sent by ImpulseSources and played by CameraBrains.
//
// The signal of one impulse, t seconds after it was sent, for velocity v, frequency f and
// duration d (world units, hertz, seconds):
//     offset(t) = v × sin(2π f t) × (1 − t / d)²   for 0 ≤ t < d,   0 afterwards.
// So the camera starts from rest, swings along v (first toward +v, as far as about |v| at
// most), back across, and settles with the swings dying away; at d it is exactly back. The
// brains add the offsets of all running impulses to the camera position.
#pragma once

#include <glm/vec3.hpp>

#include "platform/scene/component.h"

namespace engine {

/// One shake on its way.
struct Impulse {
    /// Direction and size of the swing in world units (the source's amplitude already applied).
    glm::vec3 velocity{0.0f};
    /// Seconds until it has died away.
    float duration = 0.3f;
    /// Swings per second.
    float frequency = 15.0f;

    /// The offset `t` seconds after it was sent (see the file comment).
    glm::vec3 OffsetAt(float t) const;
};

class ImpulseSource : public Behaviour {
  public:
    /// The swing GenerateImpulse() sends, in world units: downward by default, as a hit.
    glm::vec3 defaultVelocity{0.0f, -1.0f, 0.0f};
    /// Gain on every velocity this source sends.
    float amplitude = 1.0f;
    /// Seconds the shake lasts; 0 or less sends nothing.
    float duration = 0.3f;
    /// Swings per second.
    float frequency = 15.0f;

    /// Sends one impulse with defaultVelocity to every enabled CameraBrain listening to impulses.
    /// Works whether or not the source itself is active.
    void GenerateImpulse();
    /// Sends one impulse with `velocity` (scaled by amplitude).
    void GenerateImpulse(glm::vec3 velocity);
};

}  // namespace engine
