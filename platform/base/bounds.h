// Bounds: an axis-aligned box in world units, the shape renderers and meshes report their extent in.
//
// A plain value. `center` is the middle of the box and `extents` half its size along each axis, so
// a box of size zero is a single point. Renderers give world-space bounds; meshes local-space ones.
#pragma once

#include <glm/common.hpp>

#include <span>

#include <glm/glm.hpp>

namespace engine {

struct Bounds {
    glm::vec3 center{0.0f};
    /// Half the size along each axis; never negative.
    glm::vec3 extents{0.0f};

    /// The box from corner `min` to corner `max` (each coordinate of min at most that of max).
    static Bounds FromMinMax(glm::vec3 min, glm::vec3 max);
    /// The smallest box holding every point; a zero box at the origin when there are none.
    static Bounds FromPoints(std::span<const glm::vec3> points);

    glm::vec3 min() const { return center - extents; }
    glm::vec3 max() const { return center + extents; }
    glm::vec3 size() const { return extents * 2.0f; }

    /// Grows the box to hold `point`.
    void Encapsulate(glm::vec3 point);
    /// Grows the box to hold `other`.
    void Encapsulate(const Bounds& other);
    /// Grows the size by `amount` along each axis (each face moves out by half of it).
    void Expand(float amount) { extents += glm::vec3(amount * 0.5f); }
    /// True when `point` lies inside or on the box.
    bool Contains(glm::vec3 point) const;
    /// True when the two boxes overlap or touch.
    bool Intersects(const Bounds& other) const {
        const glm::vec3 d = glm::abs(other.center - center);
        const glm::vec3 reach = extents + other.extents;
        return d.x <= reach.x && d.y <= reach.y && d.z <= reach.z;
    }
    /// The axis-aligned box around this box's eight corners after `matrix` (a local-to-world matrix).
    Bounds Transformed(const glm::mat4& matrix) const;

    friend bool operator==(const Bounds&, const Bounds&) = default;
};

}  // namespace engine
