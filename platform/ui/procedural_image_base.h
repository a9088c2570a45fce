// ProceduralImageBase: what the two procedural UI images share, the full ProceduralImage (one
// settings record per shape kind) and the lighter BasicProceduralImage (plain properties).
//
// It is an Image, so colour, sprite (drawn inside the shape, or none), type and fill amount work
// as there; the fill cuts the shape the same way. Lengths are reference pixels of the canvas
// (negative lengths count as 0 when drawn):
//   strokeWidth   0 draws the shape filled; above 0 only a band of that width along its edge
//                 (a circle with a stroke is a ring);
//   falloff       width of the soft edge over which the shape fades out (1 is a crisp,
//                 anti-aliased edge; larger values blur it);
//   outlineWidth, outlineColor  a line of that width and colour drawn just outside the shape.
// The shape fits the RectTransform's rectangle and is turned by shapeRotation (degrees,
// counter-clockwise) about its centre. Content never places the base itself.
#pragma once

#include <cstdint>
#include <optional>

#include <glm/vec4.hpp>

#include "platform/ui/image.h"

namespace engine {

enum class ProceduralShape : uint8_t {
    None,         ///< the plain rectangle
    Circle,       ///< a disc (a ring with a stroke)
    Triangle,     ///< pointing up: bottom-left, top and bottom-right corners
    Rectangle,    ///< with rounded corners; radii of half the short side make a pill
    Pentagon,     ///< a rectangle whose top edge rises to a tip
    Hexagon,      ///< a rectangle with a tip on its left and on its right side
    StarPolygon,  ///< a regular polygon whose in-between points are pulled in to make a star
};

class ProceduralImageBase : public Image {
  public:
    ProceduralShape shape = ProceduralShape::None;
    float strokeWidth = 0.0f;
    float falloff = 1.0f;
    float outlineWidth = 0.0f;
    glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    /// Degrees, counter-clockwise about the rectangle's centre.
    float shapeRotation = 0.0f;

    /// The current shape's corner rounding (its first corner), or nothing for a shape without
    /// corner radii.
    virtual std::optional<float> CornerRadius() const = 0;
    /// Rounds every corner of the current shape by `radius`; false (and no change) for a shape
    /// without corner radii.
    virtual bool SetCornerRadius(float radius) = 0;
};

}  // namespace engine
