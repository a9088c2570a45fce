/*
 * Gives access to the one corner rounding value by shape: reading and writing consult the same
 * test, so a shape without corners refuses both and the stored value stays untouched.
 */
#include "platform/ui/basic_procedural_image.h"

namespace engine {

namespace {
bool HasCorners(ProceduralShape shape) {
    return shape == ProceduralShape::Triangle || shape == ProceduralShape::Rectangle ||
           shape == ProceduralShape::StarPolygon;
}
}  // namespace

std::optional<float> BasicProceduralImage::CornerRadius() const {
    if (!HasCorners(shape)) return std::nullopt;
    return cornerRadius;
}

bool BasicProceduralImage::SetCornerRadius(float value) {
    if (!HasCorners(shape)) return false;
    cornerRadius = value;
    return true;
}

}  // namespace engine
