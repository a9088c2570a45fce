/*
 * Rebuilds the cutting lines as child objects and gives the plane of each. Children are replaced
 * before they are placed, because the layout finds lines by child index.
 */
#include "game/soap/grid.h"

#include "platform/content/instantiate.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"

int Grid::childCount() const {
    return transform().childCount();
}

void Grid::GridChanged() {
    if (count.x > 0 && count.y > 0) {
        SetGridCount();
        UpdateGridLayout();
    }
}

engine::Transform* Grid::GetLineTF(int i) const {
    return transform().GetChild(i);
}

engine::Plane Grid::GetPlane(int i) const {
    const engine::Transform* line = GetLineTF(i);
    return engine::Plane(line->up(), line->position());
}

void Grid::SetGridCount() {
    // Counts down so that removing a child does not shift the indices still to be visited.
    for (int i = transform().childCount() - 1; i >= 0; --i)
        engine::DestroyImmediate(*transform().GetChild(i)->gameObject());
    for (int i = 0; i < count.x + count.y; ++i)
        engine::Instantiate(*lineTemplate, &transform()).SetActive(true);
}

void Grid::UpdateGridLayout() {
    const glm::vec3 right{1.0f, 0.0f, 0.0f};
    const glm::vec3 forward{0.0f, 0.0f, 1.0f};
    // Centres the lines: with count.x 4 and gap.x 2 the first sits at -3, the rest at -1, 1 and 3.
    const glm::vec3 origin = -0.5f * (right * gap.x * static_cast<float>(count.x - 1) +
                                      forward * gap.y * static_cast<float>(count.y - 1));
    for (int i = 0; i < count.x; ++i) {
        engine::Transform* line = GetLineTF(i);
        line->SetLocalPosition(origin + right * gap.x * static_cast<float>(i));
        line->SetLocalEulerAngles(vertical);
    }
    for (int j = 0; j < count.y; ++j) {
        // The second set follows the first: with count.x 4, j = 0 is child 4.
        engine::Transform* line = GetLineTF(count.x + j);
        line->SetLocalPosition(origin + forward * gap.y * static_cast<float>(j));
        line->SetLocalEulerAngles(horizon);
    }
}
