/*
 * Runs box and sphere queries into a buffer sized once at start, so one query reports at most
 * resultMax colliders. Overlap must come after Start, since until then the buffer is empty.
 */
#include "harvo_runtime/overlap_box.h"

#include <algorithm>
#include <span>

#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/scene/game_object.h"

void OverlapBox::Start() {
    // A negative resultMax counts as 0, because the cast to size_t would otherwise ask for a huge
    // buffer.
    hitResult.assign(static_cast<size_t>(std::max(resultMax, 0)), nullptr);
    // The collider's own size: its centre offset and the object's scale are not applied.
    if (const auto* box = gameObject().GetComponent<engine::BoxCollider>()) halfExtents = box->size() * 0.5f;
}

// The box size was read in Start, so later collider edits don't show here; without a BoxCollider
// the extents stay zero.
bool OverlapBox::Overlap() {
    overlapCount = engine::Physics::OverlapBoxNonAlloc(transform().position(), halfExtents,
                                                       std::span<engine::Collider*>(hitResult),
                                                       transform().rotation(), layerMask);
    return overlapCount > 0;
}

void OverlapSphere::Start() {
    hitResult.assign(static_cast<size_t>(std::max(resultMax, 0)), nullptr);
}

bool OverlapSphere::Overlap() {
    overlapCount = engine::Physics::OverlapSphereNonAlloc(transform().position(), radius,
                                                          std::span<engine::Collider*>(hitResult), layerMask);
    return overlapCount > 0;
}

bool OverlapSphere::Overlap(float newRadius) {
    radius = newRadius;
    return Overlap();
}
