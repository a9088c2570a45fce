// MovingTexture: scrolls a texture of a renderer's per-object material at a constant speed.
//
// Each physics step adds offset x the step's time to the accumulated offset and writes it as the
// offset of texture property textureName. It never wraps; with time stopped no step runs and the
// texture stands still.
#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace engine {
class Material;
class Renderer;
}  // namespace engine

class MovingTexture : public engine::Behaviour {
  public:
    // ---- Authored ----
    /// The renderer whose material scrolls.
    engine::Ref<engine::Renderer> mainRenderer;
    /// The texture property whose offset moves.
    std::string textureName = "_BaseMap";
    /// Scroll speed in texture units per second.
    glm::vec2 offset{0.0f};

    /// The offset accumulated so far.
    glm::vec2 scrolled() const { return matOffsetVec; }

    /// Takes mainRenderer's per-object material.
    void Start() override;
    void FixedUpdate() override;

  private:
    std::shared_ptr<engine::Material> mainMat;
    glm::vec2 matOffsetVec{0.0f};
};
