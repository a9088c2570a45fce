// Collision: the record of one contact between two solid colliders, as seen from one side.
#pragma once

#include <glm/vec3.hpp>

#include "platform/base/errors.h"
#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"

namespace engine {

struct Collision {
    /// The other side's collider.
    Ref<Collider> collider;
    /// The relative speed of the two at the contact, world units/s.
    glm::vec3 relativeVelocity{0.0f};

    /// The other side's scene object; throws NullReferenceError once that collider is gone.
    GameObject& gameObject() const { return collider->gameObject(); }
};

}  // namespace engine
