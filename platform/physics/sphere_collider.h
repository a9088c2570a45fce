// SphereCollider: a ball of `radius` around `center`.
#pragma once

#include <glm/vec3.hpp>

#include "platform/physics/collider.h"

namespace engine {

class SphereCollider : public Collider {
  public:
    /// In the object's own units; scaled by the largest axis of the object's world scale.
    float radius = 0.5f;
    /// Centre of the ball in the object's own space.
    glm::vec3 center{0.0f};

    ColliderShape LocalShape() const override;
};

}  // namespace engine
