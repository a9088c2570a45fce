// ParticleSystemRenderer: how the ParticleSystem on the same object is drawn.
//
// Each live particle becomes a quad of its size and colour, drawn with slot 0's material (see
// Renderer); the renderer turns positions into world space with the system's
// SimulationToWorld(). Without this component a system still simulates; nothing shows.
#pragma once

#include <memory>

#include "platform/render/mesh.h"
#include "platform/render/renderer.h"

namespace engine {

enum class ParticleRenderMode {
    /// A square facing the camera, turned by the particle's rotation.
    Billboard,
    /// Stretched along the particle's velocity (speed lines): length = size × lengthScale +
    /// speed × velocityScale, width = size.
    Stretch,
    /// Lying flat in the world xz plane, facing up.
    HorizontalBillboard,
    /// Facing the camera but kept upright.
    VerticalBillboard,
    /// `mesh` at each particle, scaled by its size.
    Mesh,
};

class ParticleSystemRenderer : public Renderer {
  public:
    ParticleRenderMode renderMode = ParticleRenderMode::Billboard;
    float lengthScale = 2.0f;
    /// Seconds: world units of length per unit of speed.
    float velocityScale = 0.0f;
    /// Mesh mode only.
    std::shared_ptr<Mesh> mesh;

    /// The box around the live particles (each grown by its size), in world space.
    Bounds bounds() const override;
};

}  // namespace engine
