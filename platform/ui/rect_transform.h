// RectTransform: a UI element's rectangle on the screen.
//
// The UI lives on a screen-space canvas whose world coordinates are screen pixels (origin
// bottom-left, y up), so the rectangle is the object's world position offset by the pivot,
// sized by its size times the object's world scale. The object's transform stays the one truth
// about where an element is: tweens and game code move it through its (local) position as for
// any object, and nothing rewrites that position behind their back.
//
// Anchors say where the element hangs in its parent's rectangle (the parent's RectTransform;
// a parent without one counts as an empty rectangle at its origin):
//   - size:  parent size × (anchorMax − anchorMin) + sizeDelta, so with equal anchors (the
//            default) the element is exactly sizeDelta and with anchors (0, 0)–(1, 1) and a zero
//            sizeDelta it covers its parent;
//   - anchoredPosition: the pivot's local position measured from the anchor point, the point of
//            the parent's rectangle at anchorMin + (anchorMax − anchorMin) × pivot. It is a view of
//            the local position, not a second one: reading it and writing it back changes nothing.
// Everything here is in the parent's local units; on a canvas those are reference pixels, which
// the canvas scale turns into screen pixels.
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
    /// Width and height in local units before scaling; with stretched anchors, what is added to
    /// the stretched part (negative shrinks it).
    glm::vec2 sizeDelta{100.0f, 100.0f};
    /// The point of the rectangle that sits on the object's position, 0..1 on each axis.
    glm::vec2 pivot{0.5f, 0.5f};
    /// Corners of the anchor box in the parent's rectangle, 0..1 on each axis ((0, 0) its
    /// bottom-left, (1, 1) its top-right). Both default to the parent's centre.
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};

    /// Width and height in local units (see the file comment).
    glm::vec2 size() const;
    /// The rectangle in the object's own local units, relative to its position (the pivot).
    Rect rect() const;

    /// The pivot's local position relative to the anchor point (local units).
    glm::vec2 anchoredPosition() const;
    /// Moves the object so that anchoredPosition() reads `position`; leaves local z alone.
    void SetAnchoredPosition(glm::vec2 position);

    /// The RectTransform of the parent object, or nullptr for a root or a parent without one.
    RectTransform* parentRect() const;

    /// The rectangle on the screen, in pixels.
    Rect ScreenRect() const;

  private:
    // The anchor point in the parent's local space (the parent's pivot is its origin).
    glm::vec2 AnchorPoint() const;
};

}  // namespace engine
