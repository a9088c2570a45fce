// ProceduralImage: a UI image whose shape is computed instead of painted (rounded panels, rings,
// discs, badges), with a soft edge, an optional stroke and an outline (see procedural_image_base.h
// for what it shares with BasicProceduralImage). Each kind keeps its own settings record below, so
// switching kinds back and forth keeps what each one was set to.
#pragma once

#include <cstdint>
#include <optional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/base/color.h"
#include "platform/ui/procedural_image_base.h"

namespace engine {

struct CircleShape {
    /// Take the largest circle that fits the rectangle (half its short side) instead of radius.
    bool fitRect = true;
    /// Radius in reference pixels when fitRect is off.
    float radius = 50.0f;
};

struct TriangleShape {
    /// Rounding of the bottom-left, top and bottom-right corners.
    glm::vec3 cornerRadii{0.0f};
};

struct RectangleShape {
    /// Rounding of the bottom-left, bottom-right, top-right and top-left corners. When drawn, each
    /// is limited to half the rectangle's short side (see ClampedCornerRadii).
    glm::vec4 cornerRadii{0.0f};
};

struct PentagonShape {
    /// Rounding of the bottom-left, bottom-right, top-right and top-left corners of the body.
    glm::vec4 cornerRadii{0.0f};
    /// How far the tip rises above the body's top edge, inside the rectangle.
    float tipSize = 20.0f;
    /// Rounding of the tip.
    float tipRadius = 0.0f;
};

struct HexagonShape {
    /// Rounding of the body's bottom-left, bottom-right, top-right and top-left corners.
    glm::vec4 cornerRadii{0.0f};
    /// How far the left (x) and right (y) tips stick out of the body, inside the rectangle.
    glm::vec2 tipSizes{20.0f, 20.0f};
    /// Rounding of the left (x) and right (y) tips.
    glm::vec2 tipRadii{0.0f, 0.0f};
};

struct StarPolygonShape {
    /// Number of outer points; drawn rounded to a whole number, at least 3.
    float sideCount = 5.0f;
    /// How far the in-between points are pulled toward the centre, as a fraction of the outer
    /// radius: 0 is the plain polygon, values toward 1 make thin spikes.
    float inset = 0.5f;
    /// Rounding of every point.
    float cornerRadius = 0.0f;
    /// Shift of the star's centre from the rectangle's centre.
    glm::vec2 offset{0.0f};
};

/// How the gradient effect's ramp runs across the shape.
enum class GradientDirection : uint8_t {
    Horizontal,  ///< left (ramp start) to right (ramp end)
    Vertical,    ///< bottom to top
    Radial,      ///< centre to the rectangle's corners
};

/// A colour ramp laid over the shape, multiplied with the image colour where it is enabled.
struct GradientEffect {
    bool enabled = false;
    GradientDirection direction = GradientDirection::Horizontal;
    Gradient gradient;
};

class ProceduralImage : public ProceduralImageBase {
  public:
    CircleShape circle;
    TriangleShape triangle;
    RectangleShape rectangle;
    PentagonShape pentagon;
    HexagonShape hexagon;
    StarPolygonShape starPolygon;
    GradientEffect gradientEffect;

    /// Nothing for None and Circle; the first corner of the others (the star's one radius).
    std::optional<float> CornerRadius() const override;
    bool SetCornerRadius(float radius) override;

    /// The tip size of the current shape (the Hexagon's left tip), or nothing unless it is a
    /// Pentagon or a Hexagon.
    std::optional<float> TipSize() const;
    /// Sets the Pentagon's tip or both Hexagon tips; false for other shapes.
    bool SetTipSize(float size);
    /// As TipSize, for the tips' rounding.
    std::optional<float> TipRadius() const;
    bool SetTipRadius(float radius);

    /// The circle's radius on a rectangle of `size` (reference pixels).
    float CircleRadius(glm::vec2 size) const;

    /// Corner radii as drawn on a rectangle of `size`: each between 0 and half the short side.
    static glm::vec4 ClampedCornerRadii(glm::vec4 radii, glm::vec2 size);
};

}  // namespace engine
