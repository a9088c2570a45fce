// BasicProceduralImage: the lighter procedural UI image, whose shape settings are plain properties
// instead of one settings record per shape kind.
//
// It draws the kinds None, Circle, Triangle, Rectangle and StarPolygon (a Pentagon or Hexagon kind
// has no settings here and draws as the plain rectangle). Stroke, soft edge, outline and rotation
// work as on every procedural image (procedural_image_base.h); lengths are reference pixels of the canvas.
// One cornerRadius rounds every corner of a triangle, a rectangle or a star.
#pragma once

#include <optional>

#include <glm/vec4.hpp>

#include "platform/ui/procedural_image_base.h"

namespace engine {

class BasicProceduralImage : public ProceduralImageBase {
  public:
    /// The circle's radius.
    float radius = 50.0f;
    /// The star's pull of its in-between points toward the centre (0 plain polygon, toward 1 spikes).
    float inset = 0.5f;
    /// The star's outer points; drawn rounded to a whole number, at least 3.
    float sideCount = 5.0f;
    /// Rounding of every corner of a triangle, a rectangle or a star.
    float cornerRadius = 0.0f;

    /// cornerRadius while the kind has corners (Triangle, Rectangle, StarPolygon), else nothing.
    std::optional<float> CornerRadius() const override;
    /// Sets cornerRadius; false (and no change) for a kind without corners.
    bool SetCornerRadius(float radius) override;
};

}  // namespace engine
