#include "platform/ui/rect_transform.h"

#include <glm/common.hpp>

#include "platform/scene/transform.h"

namespace engine {

Rect RectTransform::ScreenRect() const {
    const Transform& t = transform();
    const glm::vec3 scale = t.lossyScale();
    const glm::vec2 size = sizeDelta * glm::abs(glm::vec2(scale.x, scale.y));
    const glm::vec2 origin = glm::vec2(t.position()) - size * pivot;
    return {origin, origin + size};
}

}  // namespace engine
