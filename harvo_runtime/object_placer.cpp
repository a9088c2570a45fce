/*
 * Turns a distance or a ratio into a pose on the path, then recomputes the other value from the
 * resulting position so the two stay a pair. The setters clamp before they place. The child grid
 * is not part of placing: UpdateChildren reads distance, so it has to run after a move for the
 * grid to follow the path's new stretch.
 */
#include "harvo_runtime/object_placer.h"

#include <algorithm>
#include <cmath>

#include "platform/paths/vertex_path.h"
#include "platform/scene/transform.h"

namespace {
constexpr engine::EndOfPathInstruction kStop = engine::EndOfPathInstruction::Stop;
}

void ObjectPlacer::SetDistance(float value) {
    distance = std::clamp(value, 0.0f, pathCreator->path().length());
    PlaceByDistance();
}

void ObjectPlacer::SetRatio(float value) {
    ratio = std::clamp(value, 0.0f, 1.0f);
    PlaceByRatio();
}

void ObjectPlacer::SnapToPath() {
    distance = pathCreator->path().GetClosestDistanceAlongPath(transform().position());
    PlaceByDistance();
}

void ObjectPlacer::PlaceByDistance() {
    const engine::VertexPath& path = pathCreator->path();
    transform().SetPosition(path.GetPointAtDistance(distance, kStop));
    transform().SetRotation(path.GetRotationAtDistance(distance, kStop));
    ratio = path.GetClosestTimeOnPath(transform().position());
}

void ObjectPlacer::PlaceByRatio() {
    const engine::VertexPath& path = pathCreator->path();
    transform().SetPosition(path.GetPointAtTime(ratio, kStop));
    transform().SetRotation(path.GetRotation(ratio, kStop));
    distance = path.GetClosestDistanceAlongPath(transform().position());
}

void ObjectPlacer::UpdateChildren() {
    if (!updateChild || !pathCreator) return;
    const engine::VertexPath& path = pathCreator->path();
    // Counts edited by code below 1 would divide by zero; they count as 1.
    const glm::vec3 cells = glm::max(count, glm::vec3(1.0f));
    const glm::quat offsetRotation = engine::EulerToQuat(angleOffset);
    engine::Transform& self = transform();
    for (int i = 0; i < self.childCount(); ++i) {
        engine::Transform& child = *self.GetChild(i);
        const float index = static_cast<float>(i);
        // Clamped to the path, so children whose row runs past either end pile up at that end.
        const float along =
            std::clamp(distance + positionOffset.z + gap.z * std::fmod(index, cells.z), 0.0f, path.length());
        // With cells (2, 2, 3), child 7 is second in its row (7 mod 3 = 1), in cell 2, hence row 0
        // of column 1. Child 13 falls in cell 4, whose column 2 is capped to 1, so it lands on
        // child 7's place.
        const float cell = std::floor(index / cells.z);
        const float row = std::fmod(cell, cells.y);
        const float column = std::min(std::floor(cell / cells.y), cells.x - 1.0f);
        child.SetRotation(path.GetRotationAtDistance(along, kStop) * offsetRotation);
        child.SetPosition(path.GetPointAtDistance(along, kStop));
        // The sideways and upward offset is taken in the child's own space, so its rotation and
        // on-path position must already be set.
        child.SetPosition(
            child.TransformPoint({positionOffset.x + column * gap.x, positionOffset.y + row * gap.y, 0.0f}));
    }
}

void ObjectPlacer::OnValidate() {
    count = ValidCount(count);
    UpdateChildren();
}

glm::vec3 ObjectPlacer::ValidCount(glm::vec3 value) {
    // nearbyint rounds halves to the even neighbour in the default rounding mode.
    for (int axis = 0; axis < 3; ++axis)
        value[axis] = std::max(std::nearbyint(value[axis]), 1.0f);
    return value;
}
