/*
 * Builds, grows and transforms boxes kept as centre and half size. Growing goes out to the two
 * corners and back through FromMinMax, so centre and extents change together.
 */
#include "platform/base/bounds.h"

namespace engine {

Bounds Bounds::FromMinMax(glm::vec3 min, glm::vec3 max) {
    return Bounds{(min + max) * 0.5f, (max - min) * 0.5f};
}

Bounds Bounds::FromPoints(std::span<const glm::vec3> points) {
    if (points.empty()) return Bounds{};
    // Starting from a real point, not zero, keeps the origin out of the box.
    glm::vec3 low = points[0];
    glm::vec3 high = points[0];
    for (glm::vec3 p : points) {
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    return FromMinMax(low, high);
}

void Bounds::Encapsulate(glm::vec3 point) {
    *this = FromMinMax(glm::min(min(), point), glm::max(max(), point));
}

void Bounds::Encapsulate(const Bounds& other) {
    *this = FromMinMax(glm::min(min(), other.min()), glm::max(max(), other.max()));
}

bool Bounds::Contains(glm::vec3 point) const {
    const glm::vec3 d = glm::abs(point - center);
    return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
}

Bounds Bounds::Transformed(const glm::mat4& matrix) const {
    // The centre moves with the matrix; the extents become the sum of the absolute axis images.
    const glm::vec3 c = glm::vec3(matrix * glm::vec4(center, 1.0f));
    const glm::mat3 m(matrix);
    // A quarter turn about z takes extents (2, 1, 0) to (0, 1, 0) * 2 + (1, 0, 0) * 1 = (1, 2, 0);
    // abs keeps them from going negative.
    const glm::vec3 e = glm::abs(m[0]) * extents.x + glm::abs(m[1]) * extents.y + glm::abs(m[2]) * extents.z;
    return Bounds{c, e};
}

}  // namespace engine
