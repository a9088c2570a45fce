// BoxCollider: a box, `size` world units across before the object's scale, around `center`.
#pragma once

#include <glm/vec3.hpp>

#include "platform/physics/collider.h"

namespace engine {

class BoxCollider : public Collider {
  public:
    /// Full size on each axis, in the object's own units (the object's scale applies on top).
    glm::vec3 size{1.0f};
    /// Centre of the box in the object's own space.
    glm::vec3 center{0.0f};

    ColliderShape LocalShape() const override;
};

}  // namespace engine
