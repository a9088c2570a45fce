/*
 * Stretches an element over the screen's safe area by rewriting its anchors, and does the work
 * again only when something has changed.
 */
#include "platform/ui/safe_area.h"

#include <utility>
#include <vector>

#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/rect_transform.h"

namespace engine {

void SafeArea::Awake() {
    Fit();
}

void SafeArea::OnEnable() {
    Fit();
}

void SafeArea::Update() {
    Fit();
}

void SafeArea::Fit() {
    RectTransform* rect = gameObject().GetComponent<RectTransform>();
    if (rect == nullptr) return;
    const glm::vec2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    const ScreenArea area = Screen::safeArea();
    // The anchors are checked too, so a fit that other code overwrote is redone. Exact comparison
    // works because the same divisions set them below.
    const bool fitted = rect->anchorMin == area.min / screen && rect->anchorMax == area.max / screen;
    if (fitted && screen == fittedScreen && area == fittedArea) return;
    fittedScreen = screen;
    fittedArea = area;
    // What hangs from the element keeps its place against its anchors, as on a canvas resized.
    std::vector<std::pair<RectTransform*, glm::vec2>> children;
    // Read before the anchors change, since anchoredPosition is measured against this element's
    // current rectangle.
    for (int i = 0; i < transform().childCount(); ++i)
        if (auto* childRect = transform().GetChild(i)->gameObject()->GetComponent<RectTransform>())
            children.emplace_back(childRect, childRect->anchoredPosition());
    rect->anchorMin = area.min / screen;
    rect->anchorMax = area.max / screen;
    rect->sizeDelta = glm::vec2(0.0f);
    // Must follow the new anchors, which determine the anchor point; the children come last
    // because theirs depends on this rectangle.
    rect->SetAnchoredPosition(glm::vec2(0.0f));
    for (const auto& [childRect, anchored] : children)
        childRect->SetAnchoredPosition(anchored);
}

}  // namespace engine
