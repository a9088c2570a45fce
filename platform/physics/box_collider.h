// BoxCollider: a box, `size` world units across before the object's scale, around `center`.
#pragma once

#include <glm/vec3.hpp>

#include "platform/physics/collider.h"

namespace engine {

class BoxCollider : public Collider {
  public:
    /// Full size on each axis, in the object's own units (the object's scale applies on top).
    glm::vec3 size() const { return boxSize; }
    void SetSize(glm::vec3 size);
    /// Centre of the box in the object's own space.
    glm::vec3 center() const { return boxCenter; }
    void SetCenter(glm::vec3 center);

    ColliderShape LocalShape() const override;

  private:
    glm::vec3 boxSize{1.0f};
    glm::vec3 boxCenter{0.0f};
};

}  // namespace engine
