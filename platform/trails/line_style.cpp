/*
 * Blends linearly between the two ends: from width 1 to 3, `t` = 0.25 gives 1.5 and `t` = 2 gives
 * 3.
 */
#include "platform/trails/line_style.h"

#include <algorithm>

namespace engine {

float LineStyle::WidthAt(float t) const {
    return glm::mix(startWidth, endWidth, std::clamp(t, 0.0f, 1.0f));
}

glm::vec4 LineStyle::ColorAt(float t) const {
    return glm::mix(startColor, endColor, std::clamp(t, 0.0f, 1.0f));
}

}  // namespace engine
