// LineStyle: width and colour along a drawn line or trail, from its start (0) to its end (1).
//
// Both run linearly from the start value to the end value. For a trail the start is the newest
// point (at the object) and the end the oldest; for a line, its first position and its last.
#pragma once

#include <glm/glm.hpp>

namespace engine {

struct LineStyle {
    /// World units.
    float startWidth = 1.0f;
    float endWidth = 1.0f;
    glm::vec4 startColor{1.0f};
    glm::vec4 endColor{1.0f};

    /// Width at `t` along the line (clamped to 0..1).
    float WidthAt(float t) const;
    glm::vec4 ColorAt(float t) const;
};

}  // namespace engine
