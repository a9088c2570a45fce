// Image: a UI picture drawn into its RectTransform, whole or partly filled.
//
// A Simple image shows its whole sprite. A Filled image shows only the part its fill amount
// covers, which is how bars and radial timers are drawn:
//   Horizontal  a strip from the left edge (origin Left) or the right edge (origin Right),
//               fillAmount of the width;
//   Vertical    a strip from the bottom edge (origin Bottom) or the top edge (origin Top);
//   Radial360   a pie slice about the centre, starting at the origin's edge (Bottom points down,
//               Right right, ...) and sweeping clockwise (or counter-clockwise) over
//               fillAmount × 360 degrees.
// An origin that does not fit the method falls back to that method's first one (Left for
// Horizontal, Bottom for Vertical). The fill amount is always inside 0..1: setting it clamps,
// so a bar filled past the end reads exactly 1 (NaN reads 0).
#pragma once

#include <cstdint>
#include <string>

#include <glm/vec2.hpp>

#include "platform/ui/graphic.h"

namespace engine {

enum class ImageType : uint8_t { Simple, Filled };
enum class FillMethod : uint8_t { Horizontal, Vertical, Radial360 };
enum class FillOrigin : uint8_t { Bottom, Right, Top, Left };

class Image : public Graphic {
  public:
    /// Name of the picture in content; empty draws a plain rectangle of the colour.
    std::string sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = FillOrigin::Left;
    /// Radial fills only: sweep clockwise from the origin (else counter-clockwise).
    bool fillClockwise = true;
    /// Draw the sprite at its own aspect ratio, as large as fits the rectangle, centred.
    bool preserveAspect = false;

    /// How much of a Filled image shows, 0..1.
    float fillAmount() const { return fill; }
    /// Sets the fill, clamped to 0..1 (NaN becomes 0).
    void SetFillAmount(float amount);

    /// Whether the point `normalized` of the rectangle (0..1 on each axis, (0, 0) bottom-left)
    /// is drawn: always for a Simple image, inside the filled part for a Filled one (the edge at
    /// the fill's leading side is outside, so fill 0 shows nothing and fill 1 everything).
    bool IsFilledAt(glm::vec2 normalized) const;

  private:
    float fill = 1.0f;
};

}  // namespace engine
