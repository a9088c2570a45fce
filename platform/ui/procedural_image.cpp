/*
 * Reads and writes corner and tip settings through the current shape, and computes the radii used
 * for drawing. The shape field selects which settings record an accessor touches, so the same call
 * reaches other data once the shape changes. Getters report one value while setters overwrite all
 * of the record's matching values. Settings are stored as given; limits are applied only in
 * CircleRadius and ClampedCornerRadii.
 */
#include "platform/ui/procedural_image.h"

#include <algorithm>

#include <glm/common.hpp>

namespace engine {

std::optional<float> ProceduralImage::CornerRadius() const {
    switch (shape) {
        case ProceduralShape::Triangle:
            return triangle.cornerRadii.x;
        case ProceduralShape::Rectangle:
            return rectangle.cornerRadii.x;
        case ProceduralShape::Pentagon:
            return pentagon.cornerRadii.x;
        case ProceduralShape::Hexagon:
            return hexagon.cornerRadii.x;
        case ProceduralShape::StarPolygon:
            return starPolygon.cornerRadius;
        case ProceduralShape::None:
        case ProceduralShape::Circle:
            break;
    }
    return std::nullopt;
}

// Reading and writing back is not neutral: corners (4, 8, 8, 4) read as 4, and setting 4 makes
// them (4, 4, 4, 4). The rounding of tips is separate, see SetTipRadius.
bool ProceduralImage::SetCornerRadius(float radius) {
    switch (shape) {
        case ProceduralShape::Triangle:
            triangle.cornerRadii = glm::vec3(radius);
            return true;
        case ProceduralShape::Rectangle:
            rectangle.cornerRadii = glm::vec4(radius);
            return true;
        case ProceduralShape::Pentagon:
            pentagon.cornerRadii = glm::vec4(radius);
            return true;
        case ProceduralShape::Hexagon:
            hexagon.cornerRadii = glm::vec4(radius);
            return true;
        case ProceduralShape::StarPolygon:
            starPolygon.cornerRadius = radius;
            return true;
        case ProceduralShape::None:
        case ProceduralShape::Circle:
            break;
    }
    return false;
}

std::optional<float> ProceduralImage::TipSize() const {
    if (shape == ProceduralShape::Pentagon) return pentagon.tipSize;
    if (shape == ProceduralShape::Hexagon) return hexagon.tipSizes.x;
    return std::nullopt;
}

bool ProceduralImage::SetTipSize(float size) {
    if (shape == ProceduralShape::Pentagon)
        pentagon.tipSize = size;
    else if (shape == ProceduralShape::Hexagon)
        hexagon.tipSizes = glm::vec2(size);
    else
        return false;
    return true;
}

std::optional<float> ProceduralImage::TipRadius() const {
    if (shape == ProceduralShape::Pentagon) return pentagon.tipRadius;
    if (shape == ProceduralShape::Hexagon) return hexagon.tipRadii.x;
    return std::nullopt;
}

bool ProceduralImage::SetTipRadius(float radius) {
    if (shape == ProceduralShape::Pentagon)
        pentagon.tipRadius = radius;
    else if (shape == ProceduralShape::Hexagon)
        hexagon.tipRadii = glm::vec2(radius);
    else
        return false;
    return true;
}

// A 200 by 80 rectangle gives 40 when fitting. Otherwise the size is ignored, so the radius may
// reach beyond the rectangle, and a negative one becomes 0.
float ProceduralImage::CircleRadius(glm::vec2 size) const {
    return circle.fitRect ? 0.5f * std::min(size.x, size.y) : std::max(circle.radius, 0.0f);
}

glm::vec4 ProceduralImage::ClampedCornerRadii(glm::vec4 radii, glm::vec2 size) {
    // The inner max keeps the upper bound from dropping below 0, where clamp has no defined
    // result. On 100 by 40 the limit is 20, so radii (30, 10, -5, 20) become (20, 10, 0, 20).
    const float limit = 0.5f * std::max(std::min(size.x, size.y), 0.0f);
    return glm::clamp(radii, glm::vec4(0.0f), glm::vec4(limit));
}

}  // namespace engine
