// SpriteRenderer: draws a flat picture (a sprite, by name) on its object's xy plane, facing -z.
//
// The sprite's picture comes from content by name; `color` tints it (multiplied in; alpha
// fades it). The quad is `size` world units, centred on the object before its transform.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "platform/render/renderer.h"

namespace engine {

class SpriteRenderer : public Renderer {
  public:
    /// The picture's name in content; empty draws nothing.
    std::string sprite;
    glm::vec4 color{1.0f};
    /// Mirror the picture left-right / upside down (the bounds stay the same).
    bool flipX = false;
    bool flipY = false;
    /// Width and height of the drawn quad in the object's local units.
    glm::vec2 size{1.0f, 1.0f};

    /// The quad's box in world space.
    Bounds bounds() const override;
};

}  // namespace engine
