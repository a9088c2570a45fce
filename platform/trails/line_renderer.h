// LineRenderer: a polyline through a list of positions, drawn as a flat band.
//
// With `useWorldSpace` the positions are world positions; without it they are in the object's
// local space and move with it. With `loop` the last position joins back to the first. Width
// and colour run along the line by `style` (see LineStyle); drawn with slot 0's material
// (see Renderer).
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/render/renderer.h"
#include "platform/trails/line_style.h"

namespace engine {

class LineRenderer : public Renderer {
  public:
    /// The corners of the line, first to last. Content and code may write it directly.
    std::vector<glm::vec3> positions;
    LineStyle style;
    bool useWorldSpace = true;
    bool loop = false;

    int positionCount() const { return static_cast<int>(positions.size()); }
    /// Grows (new positions at the origin) or cuts the list to `count` (negative counts as 0).
    void SetPositionCount(int count);
    /// Position `index`; both throw OutOfRangeError outside 0..count-1.
    glm::vec3 GetPosition(int index) const;
    void SetPosition(int index, glm::vec3 position);
    void SetPositions(std::vector<glm::vec3> list) { positions = std::move(list); }

    /// The positions in world space.
    std::vector<glm::vec3> WorldPositions() const;
    /// The box around the world positions, grown by the widest width.
    Bounds bounds() const override;
};

}  // namespace engine
