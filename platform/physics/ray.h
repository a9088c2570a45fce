// Ray: a half line in world space, what ray casts and the camera's screen picking use.
#pragma once

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace engine {

struct Ray {
    /// Looks along world forward from the origin.
    Ray() = default;
    /// `direction` is normalised here; a zero direction stays zero (such a ray hits nothing).
    Ray(glm::vec3 origin, glm::vec3 direction)
        : origin(origin),
          direction(glm::dot(direction, direction) > 0.0f ? glm::normalize(direction) : direction) {}

    /// The point `distance` world units along the ray.
    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }

    glm::vec3 origin{0.0f};
    /// Unit length (or zero).
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
};

}  // namespace engine
