// Grid: the cutting lines of the soap pre-slicer, laid out as its child objects.
//
// Two sets of lines, centred on the grid: count.x lines gap.x apart along the grid's local x, whose
// planes are perpendicular to local x, then count.y lines gap.y apart along local z, whose planes
// are perpendicular to local z. A line's plane passes through its world position with its up
// direction as normal. Children are the lines in order: first set, then second.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/base/plane.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class Grid : public engine::Behaviour {
  public:
    // ---- Authored (editing gap or count is followed by GridChanged) ----
    /// One cutting line (its visual).
    engine::Ref<engine::GameObject> lineTemplate;
    /// Spacing of the first set of lines (x) and of the second (y), world units.
    glm::vec2 gap{0.0f};
    /// Number of lines in the first set (x) and in the second (y).
    glm::ivec2 count{0};

    /// Local Euler angles of every line of the first set.
    static constexpr glm::vec3 vertical{90.0f, 0.0f, 90.0f};
    /// Local Euler angles of every line of the second set.
    static constexpr glm::vec3 horizon{90.0f, 0.0f, 0.0f};

    /// Number of child lines.
    int childCount() const;

    /// Rebuilds and lays out the lines when both counts are above 0; otherwise leaves them alone.
    void GridChanged();
    /// The i-th child line.
    engine::Transform* GetLineTF(int i) const;
    /// The plane of the i-th line: through its world position, normal along its up direction.
    engine::Plane GetPlane(int i) const;

  private:
    /// Replaces every child by count.x + count.y active copies of lineTemplate.
    void SetGridCount();
    /// Places and turns the lines.
    void UpdateGridLayout();
};
