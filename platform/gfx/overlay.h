// Overlay: what the frame draws after the 3D pass, the text labels in the world and the UI
// canvases on top. The UI renderer implements it; the frame only calls it.
#pragma once

#include <glm/mat4x4.hpp>

namespace engine::gfx {

class Overlay {
  public:
    virtual ~Overlay() = default;
    /// 3D text labels, drawn into the scene with its depth (after the opaque pass).
    virtual void DrawWorld(const glm::mat4& viewProjection) = 0;
    /// Every active canvas over the current framebuffer of `width` × `height` pixels.
    virtual void DrawScreen(int width, int height) = 0;
    /// Draw calls the last DrawWorld and DrawScreen made.
    virtual int drawCalls() const = 0;
};

}  // namespace engine::gfx
