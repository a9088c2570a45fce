/*
 * Computes a rectangle from its anchors, pivot and parent chain afresh on each call; nothing is
 * cached, so a changed parent shows at once.
 */
#include "platform/ui/rect_transform.h"

#include <glm/common.hpp>

#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"

namespace engine {

RectTransform* RectTransform::parentRect() const {
    const Transform* parent = transform().parent();
    return parent != nullptr ? parent->gameObject()->GetComponent<RectTransform>() : nullptr;
}

// Recurses upward until an object's direct parent has no RectTransform. With a parent 400 wide,
// anchors 0.25 to 0.75 and sizeDelta -20, the width is 400 × 0.5 - 20 = 180.
glm::vec2 RectTransform::size() const {
    const RectTransform* parent = parentRect();
    const glm::vec2 parentSize = parent != nullptr ? parent->size() : glm::vec2(0.0f);
    return parentSize * (anchorMax - anchorMin) + sizeDelta;
}

Rect RectTransform::rect() const {
    const glm::vec2 s = size();
    return {-s * pivot, s * (glm::vec2(1.0f) - pivot)};
}

glm::vec2 RectTransform::AnchorPoint() const {
    const RectTransform* parent = parentRect();
    if (parent == nullptr) return glm::vec2(0.0f);
    const Rect box = parent->rect();
    // A centred parent 400 wide spans -200 to 200; anchors 0.5 to 1 with pivot 0.5 give -200 + 400
    // × 0.75 = 100.
    return box.min + box.size() * (anchorMin + (anchorMax - anchorMin) * pivot);
}

glm::vec2 RectTransform::anchoredPosition() const {
    return glm::vec2(transform().localPosition()) - AnchorPoint();
}

void RectTransform::SetAnchoredPosition(glm::vec2 position) {
    Transform& t = transform();
    const glm::vec2 local = AnchorPoint() + position;
    t.SetLocalPosition(glm::vec3(local, t.localPosition().z));
}

Rect RectTransform::ScreenRect() const {
    const Transform& t = transform();
    const glm::vec3 scale = t.lossyScale();
    // The absolute scale keeps min below max for mirrored objects.
    const glm::vec2 scaled = size() * glm::abs(glm::vec2(scale.x, scale.y));
    const glm::vec2 origin = glm::vec2(t.position()) - scaled * pivot;
    return {origin, origin + scaled};
}

}  // namespace engine
