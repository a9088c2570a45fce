// TweenExtUI: one-call tweens of a UI image's colour and fill (1 s, owned by the image's scene
// object).
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/tween/tween_descr.h"

namespace engine {
class Image;
}

class TweenExtUI {
  public:
    TweenExtUI() = delete;

    static engine::TweenDescr TweenColor(engine::Image* image, glm::vec4 to);
    static engine::TweenDescr TweenAlpha(engine::Image* image, float to);
    /// Starts at alpha range.x, ends at range.y.
    static engine::TweenDescr TweenAlpha(engine::Image* image, glm::vec2 range);
    /// The fill amount from range.x to range.y (the image clamps it to 0..1).
    static engine::TweenDescr TweenFill(engine::Image* image, glm::vec2 range);
};
