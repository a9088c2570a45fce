// TweenExtText: one-call colour tweens of a text label (1 s, owned by the label's scene object).
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/tween/tween_descr.h"

namespace engine {
class Text;
}

class TweenExtText {
  public:
    TweenExtText() = delete;

    static engine::TweenDescr TweenColor(engine::Text* label, glm::vec4 to);
    /// The current colour with only its alpha tweened to `to`.
    static engine::TweenDescr TweenAlpha(engine::Text* label, float to);
    /// The same starting at alpha range.x and ending at range.y.
    static engine::TweenDescr TweenAlpha(engine::Text* label, glm::vec2 range);
};
