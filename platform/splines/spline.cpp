/*
 * Evaluates the cubic between two nodes and keeps a spline's curve list in step with its nodes on
 * request.
 */
#include "platform/splines/spline.h"

#include <string>

#include <glm/geometric.hpp>

#include "platform/base/errors.h"

namespace engine {

glm::vec3 SplineCurve::GetLocation(float t) const {
    // The control point before n2 is its direction mirrored through its position: position z 2 and
    // direction z 3 give 2 * 2 - 3 = 1.
    const glm::vec3 p0 = n1.position, p1 = n1.direction, p2 = 2.0f * n2.position - n2.direction,
                    p3 = n2.position;
    const float u = 1.0f - t;
    return u * u * u * p0 + 3.0f * u * u * t * p1 + 3.0f * u * t * t * p2 + t * t * t * p3;
}

glm::vec3 SplineCurve::GetUp(float t) const {
    const glm::vec3 up = n1.up + (n2.up - n1.up) * t;
    // Opposite up vectors cancel at t = 0.5, and normalizing a zero vector would give NaN.
    return glm::dot(up, up) > 0.0f ? glm::normalize(up) : n1.up;
}

void Spline::RemoveNode(int index) {
    if (index < 0 || index >= static_cast<int>(nodes.size()))
        throw OutOfRangeError("Spline: node " + std::to_string(index) + " of " +
                              std::to_string(nodes.size()));
    nodes.erase(nodes.begin() + index);
}

void Spline::RefreshCurves() {
    joined.clear();
    // Starting at 1 makes empty and single-node lists yield no curves. Each curve holds copies of
    // its nodes, so later edits do not reach it.
    for (size_t i = 1; i < nodes.size(); ++i)
        joined.push_back({nodes[i - 1], nodes[i]});
    ++version;
}

}  // namespace engine
