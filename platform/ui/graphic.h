// Graphic: base of everything the UI canvas draws (images, text labels).
//
// A graphic draws into the RectTransform on its own object (see canvas.h for the drawing
// order). With raycastTarget set it also catches the pointer: the UI raycast reports it when the
// pointer is inside that rectangle, and it then hides whatever lies under it from the pointer.
#pragma once

#include <cstddef>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/scene/component.h"

namespace engine {

class Graphic : public Behaviour {
  public:
    Graphic();
    ~Graphic() override;

    /// Every graphic that exists, in no particular order (drawing order: Canvas::GraphicsInDrawOrder),
    /// so that finding them costs what there is of them, not what the whole world holds.
    static const std::vector<Graphic*>& Existing();

    /// Tint (RGBA, 0..1); alpha fades the element.
    glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
    /// Whether the pointer can hit this element.
    bool raycastTarget = true;

  private:
    size_t existingSlot;  // place in Existing()
};

}  // namespace engine
