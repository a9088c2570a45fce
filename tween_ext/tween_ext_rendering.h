// TweenExtRendering: the blend weight of a post-processing volume (0.5 s, owned by the volume's
// scene object).
#pragma once

#include <glm/vec2.hpp>

#include "platform/tween/tween_descr.h"

namespace engine {
class Volume;
}

class TweenExtRendering {
  public:
    TweenExtRendering() = delete;

    /// From the current weight to `to`.
    static engine::TweenDescr TweenWeight(engine::Volume* volume, float to);
    /// From range.x to range.y.
    static engine::TweenDescr TweenWeight(engine::Volume* volume, glm::vec2 range);
};
