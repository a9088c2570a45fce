#include "harvo_runtime/lerp_point.h"

#include <algorithm>

#include <glm/common.hpp>

#include "platform/time/time.h"
#include "platform/tween/smoothing.h"

namespace {
// The spring's settings: smooth time, friction and acceleration rate of a soft follow.
constexpr float kSmoothTime = 1.0f;
constexpr float kFriction = 2.0f;
constexpr float kAccelerationRate = 0.5f;
}  // namespace

void LerpPoint::Update() {
    if (!updating) return;
    const glm::vec3 a = startPos->position();
    const glm::vec3 b = endPos->position();
    midPos = a + (b - a) * std::clamp(lerpValue, 0.0f, 1.0f);
    const float maxY = std::max(a.y, b.y);
    const float minY = std::min(a.y, b.y);
    midPos.y = maxY + (minY - maxY) * std::clamp(lerpValue2, 0.0f, 1.0f);
    // Pulled by acceleration rate / smooth time per unit of offset, slowed by friction per unit of
    // speed; no speed limit.
    engine::Transform& tf = transform();
    tf.SetPosition(engine::SpringStep(tf.position(), midPos, velocitySpring, kAccelerationRate / kSmoothTime,
                                      kFriction, engine::Time::deltaTime()));
}
