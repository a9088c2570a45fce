// RaycastHit: where a ray cast met a collider.
#pragma once

#include <glm/vec3.hpp>

#include "platform/physics/collider.h"
#include "platform/scene/object.h"

namespace engine {

struct RaycastHit {
    /// The world point where the ray meets the collider's surface.
    glm::vec3 point{0.0f};
    /// The surface's unit normal there, in world space (zero in a hit that was never filled).
    glm::vec3 normal{0.0f};
    /// World units from the ray's origin to `point`.
    float distance = 0.0f;
    /// The collider that was hit; reads as empty once that collider is destroyed.
    Ref<Collider> collider;
};

}  // namespace engine
