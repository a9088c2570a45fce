/*
 * Computes the decaying sine of an impulse and sends new impulses to the enabled brains, each
 * playing its own copy.
 */
#include "platform/vcam/impulse_source.h"

#include <cmath>
#include <numbers>

#include "platform/vcam/camera_brain.h"

namespace engine {

glm::vec3 Impulse::OffsetAt(float t) const {
    if (t < 0.0f || t >= duration) return glm::vec3(0.0f);
    const float decay = 1.0f - t / duration;
    return velocity * (std::sin(2.0f * std::numbers::pi_v<float> * frequency * t) * decay * decay);
}

void ImpulseSource::GenerateImpulse() {
    GenerateImpulse(defaultVelocity);
}

void ImpulseSource::GenerateImpulse(glm::vec3 velocity) {
    // The negated test also refuses NaN, which a brain would never drop, since elapsed >= NaN is
    // false.
    if (!(duration > 0.0f)) return;
    const Impulse impulse{velocity * amplitude, duration, frequency};
    for (CameraBrain* brain : CameraBrain::Enabled())
        brain->AddImpulse(impulse);
}

}  // namespace engine
