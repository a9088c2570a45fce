// RectTransform: a UI element's rectangle on the screen.
//
// The UI lives on a screen-space canvas whose world coordinates are screen pixels (origin
// bottom-left, y up), so the rectangle is the object's world position offset by the pivot,
// sized by sizeDelta times the object's world scale.
#pragma once

#include <glm/vec2.hpp>

#include "platform/scene/component.h"

namespace engine {

/// An axis-aligned rectangle in pixels.
struct Rect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    glm::vec2 size() const { return max - min; }
    glm::vec2 center() const { return (min + max) * 0.5f; }
    /// Inside or on the edge.
    bool Contains(glm::vec2 point) const {
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
    }
};

class RectTransform : public Component {
public:
    /// Width and height in pixels before scaling.
    glm::vec2 sizeDelta{100.0f, 100.0f};
    /// The point of the rectangle that sits on the object's position, 0..1 on each axis.
    glm::vec2 pivot{0.5f, 0.5f};

    /// The rectangle on the screen, in pixels.
    Rect ScreenRect() const;
};

}  // namespace engine
