/*
 * Hit-tests a screen point by walking the canvases' drawing order backwards and keeping the
 * raycast targets whose rectangle holds the point.
 */
#include "platform/ui/ui_raycast.h"

#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace engine {

// Results are appended without clearing, so the return value counts this call's hits, not the size
// of the vector.
int UiRaycast::RaycastAll(glm::vec2 screenPoint, std::vector<Graphic*>& results) {
    std::vector<Graphic*> drawn;
    Canvas::GraphicsInDrawOrder(drawn);
    int added = 0;
    // Drawn last is on top, so it is hit first.
    for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
        Graphic* g = *it;
        if (!g->raycastTarget) continue;
        const RectTransform* rect = g->gameObject().GetComponent<RectTransform>();
        if (rect == nullptr || !rect->ScreenRect().Contains(screenPoint)) continue;
        results.push_back(g);
        ++added;
    }
    return added;
}

Graphic* UiRaycast::RaycastTop(glm::vec2 screenPoint) {
    std::vector<Graphic*> hits;
    return RaycastAll(screenPoint, hits) > 0 ? hits.front() : nullptr;
}

}  // namespace engine
