// TweenExtText: one-call colour tweens of a text label, on the UI canvas (Text) or in the 3D world
// (TextMesh); 1 s, owned by the label's scene object. Every operation throws
// engine::NullReferenceError for a missing label.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/tween/tween_descr.h"

namespace engine {
class Text;
class TextMesh;
}  // namespace engine

class TweenExtText {
  public:
    TweenExtText() = delete;

    static engine::TweenDescr TweenColor(engine::Text* label, glm::vec4 to);
    /// The current colour with only its alpha tweened to `to`.
    static engine::TweenDescr TweenAlpha(engine::Text* label, float to);
    /// The same starting at alpha range.x and ending at range.y.
    static engine::TweenDescr TweenAlpha(engine::Text* label, glm::vec2 range);

    static engine::TweenDescr TweenColor(engine::TextMesh* label, glm::vec4 to);
    static engine::TweenDescr TweenAlpha(engine::TextMesh* label, float to);
    static engine::TweenDescr TweenAlpha(engine::TextMesh* label, glm::vec2 range);
};
