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
    /// (pixels) to `results`, topmost (latest in the hierarchy) first; returns how many it added.
    static int RaycastAll(glm::vec2 screenPoint, std::vector<Graphic*>& results);
};

}  // namespace engine
