/*
 * Computes a sprite's world box from its size and transform alone.
 */
#include "platform/render/sprite_renderer.h"

#include "platform/scene/transform.h"

namespace engine {

Bounds SpriteRenderer::bounds() const {
    // The second value is the half size: `size` (2, 1) gives (1, 0.5, 0).
    const Bounds local{glm::vec3(0.0f), glm::vec3(size * 0.5f, 0.0f)};
    return local.Transformed(transform().localToWorldMatrix());
}

}  // namespace engine
