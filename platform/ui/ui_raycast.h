// The UI raycast: which UI elements lie under a screen point.
#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "platform/ui/graphic.h"

namespace engine {

class UiRaycast {
  public:
    UiRaycast() = delete;
    /// Appends every active, enabled raycast-target Graphic whose rectangle holds `screenPoint`
    /// (pixels) to `results`, topmost first: the reverse of the canvases' drawing order (higher
    /// sort order first, then later in the hierarchy first; see canvas.h). Graphics without a
    /// RectTransform, or under a disabled canvas, are never hit. Returns how many it added.
    static int RaycastAll(glm::vec2 screenPoint, std::vector<Graphic*>& results);
    /// The topmost hit, or nullptr when nothing is under the point.
    static Graphic* RaycastTop(glm::vec2 screenPoint);
};

}  // namespace engine
