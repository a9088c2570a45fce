// Plane: an infinite plane in 3D, as a unit normal and a signed distance.
//
// Points p on the plane satisfy dot(normal, p) + distance = 0. The side the normal points to is
// the plane's positive side. A plain value.
#pragma once

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace engine {

struct Plane {
    /// Unit normal (the positive side is where it points).
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    /// Signed distance term: dot(normal, p) + distance = 0 on the plane.
    float distance = 0.0f;

    Plane() = default;
    /// The plane through `inPoint` with normal `inNormal` (normalised here; a zero normal stays zero).
    Plane(glm::vec3 inNormal, glm::vec3 inPoint) {
        const float length = glm::length(inNormal);
        normal = length > 0.0f ? inNormal / length : glm::vec3(0.0f);
        distance = -glm::dot(normal, inPoint);
    }

    /// Signed distance of `point` from the plane, positive on the normal's side.
    float GetDistanceToPoint(glm::vec3 point) const { return glm::dot(normal, point) + distance; }
    bool GetSide(glm::vec3 point) const { return GetDistanceToPoint(point) > 0.0f; }
    /// The point of the plane nearest to the origin.
    glm::vec3 ClosestPointToOrigin() const { return -normal * distance; }
};

}  // namespace engine
