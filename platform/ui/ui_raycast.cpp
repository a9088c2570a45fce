#include "platform/ui/ui_raycast.h"

#include <algorithm>

#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/ui/rect_transform.h"

namespace engine {

int UiRaycast::RaycastAll(glm::vec2 screenPoint, std::vector<Graphic*>& results) {
    std::vector<Graphic*> hits;
    for (GameObject* root : World::Current().RootObjects()) {
        for (Graphic* g : root->GetComponentsInChildren<Graphic>()) {
            if (!g->raycastTarget || !g->isActiveAndEnabled()) continue;
            const RectTransform* rect = g->gameObject().GetComponent<RectTransform>();
            if (rect != nullptr && rect->ScreenRect().Contains(screenPoint)) hits.push_back(g);
        }
    }
    // Later in the hierarchy draws on top, so it is hit first.
    std::reverse(hits.begin(), hits.end());
    results.insert(results.end(), hits.begin(), hits.end());
    return static_cast<int>(hits.size());
}

}  // namespace engine
