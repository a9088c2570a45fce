// SphereCollider: a ball of `radius` around `center`.
#pragma once

#include <glm/vec3.hpp>

#include "platform/physics/collider.h"

namespace engine {

class SphereCollider : public Collider {
  public:
    /// In the object's own units; scaled by the largest axis of the object's world scale.
    float radius() const { return ballRadius; }
    void SetRadius(float radius);
    /// Centre of the ball in the object's own space.
    glm::vec3 center() const { return ballCenter; }
    void SetCenter(glm::vec3 center);

    ColliderShape LocalShape() const override;

  private:
    float ballRadius = 0.5f;
    glm::vec3 ballCenter{0.0f};
};

}  // namespace engine
