#include "harvo_runtime/auto_facing.h"

#include <glm/geometric.hpp>

#include "harvo_runtime/game_util.h"

namespace {
// Shorter displacements are creeping or jitter, not a heading worth turning to.
constexpr float kMinHeading = 0.1f;
}  // namespace

void AutoFacing::Update() {
    const glm::vec3 direction = lastPos->direction;
    if (glm::length(direction) >= kMinHeading) GameUtil::LerpRotation(transform(), direction, lerpSpeed);
}
