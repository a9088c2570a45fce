// ObjectPlacer: puts its object, and optionally its children in a grid, at a distance or ratio
// along a path.
//
// `distance` and `ratio` always describe the same place once one of the placing operations has
// run. The child grid fills rows of count.z along the path, stacks count.y rows upward, then
// steps sideways into up to count.x columns; children beyond the grid share the last column.
#pragma once

#include <glm/vec3.hpp>

#include "platform/paths/path_creator.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"

class ObjectPlacer : public engine::Behaviour {
  public:
    /// The path (authored).
    engine::Ref<engine::PathCreator> pathCreator;
    /// Lay out the children along the path too (authored).
    bool updateChild = false;
    /// World units along the path.
    float distance = 0.0f;
    /// 0 (start) to 1 (end) along the path.
    float ratio = 0.0f;
    /// x, y: sideways and upward offset of every child in its own space; z: extra distance along
    /// the path (authored).
    glm::vec3 positionOffset{0.0f};
    /// Euler degrees added to every child after the path's rotation (authored).
    glm::vec3 angleOffset{0.0f};
    /// Child spacing: x columns, y rows, z along the path (authored).
    glm::vec3 gap{0.0f};
    /// Grid size in whole numbers: x columns, y rows, z children per row (authored; OnValidate
    /// makes each at least 1).
    glm::vec3 count{0.0f};

    /// Places at `value` clamped to 0..path length.
    void SetDistance(float value);
    /// Places at `value` clamped to 0..1.
    void SetRatio(float value);
    /// Places at the path's point nearest to where the object is.
    void SnapToPath();
    /// With `updateChild`: lays out the children.
    void UpdateChildren();
    /// After an edit of the settings: rounds `count` to whole numbers (halves to even), at least 1
    /// each, and lays out the children.
    void OnValidate();

    /// Content's counts become whole numbers as it loads; nothing moves yet.
    void Awake() override { count = ValidCount(count); }

  private:
    static glm::vec3 ValidCount(glm::vec3 value);
    void PlaceByDistance();
    void PlaceByRatio();
};
