// SceneRenderer: draws the current world through its main camera.
//
// One frame: the key light's depth picture (each lit opaque batch whose renderers cast
// shadows draws into it once), a sky gradient, then every visible MeshRenderer (and
// SpriteRenderer) batched by mesh, texture, lighting, transparency and shadow casting into one
// instanced draw per batch (per-object colours, emission and texture placement travel with
// each instance, so per-object material instances do not split batches; opaque meshes of up to
// MeshPack::kMaxCorners corners are batched by size class instead of by mesh and drawn from the
// mesh pack, see mesh_pack.h, so pieces of many shapes share a call), then the particles,
// trails, lines and vector shapes in two draws (solid and soft-edged), then the overlay (3D
// text labels and UI canvases) when one is set. The view is the main camera's transform, which
// the camera brain has placed (the normal or the fever view, or the blend between them); its
// lens gives the projection, at the aspect of the picture drawn.
//
// Lighting is made for soap: soft pastel bases lit by a warm key light that wraps round the
// edges, soft shadows from that light over the stretch of track ahead of the camera, a
// sky/ground ambient, a glossy highlight whose tightness follows "_Smoothness" (the glossiest
// mirror a little sky), a rim of light, the material's "_EmissionColor" added, and distance fog
// into the sky.
//
// Highlight materials (those with "EDGE_1" and "EDGE_2") add a band of "MAIN_COLOR" (times its
// alpha) over the surface, lit or not: where the mesh's uv, measured from the middle along the
// direction "TEXTURE_ROTATION" degrees turns u to and shifted by "TEXTURE_OFFSET", lies between
// the two edges (0..1 across). Equal edges draw no band.
//
// Needs a current GL ES 3.0 context from Load() to destruction.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/gfx/effect_geometry.h"

namespace engine::gfx {

class Overlay;

/// What the last frame cost.
struct FrameStats {
    /// Draw calls issued, the overlay's included.
    int drawCalls = 0;
    /// Mesh instances drawn in the instanced batches.
    int instances = 0;
    /// Instanced batches (each one draw call).
    int batches = 0;
    /// Effect triangles (particles, trails, lines, shapes).
    int effectTriangles = 0;
    /// CPU seconds spent collecting and filling the frame's buffers, before any draw call.
    double buildSeconds = 0.0;
};

class SceneRenderer {
  public:
    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    /// Builds the shaders; false with `error` set when the context refuses them.
    bool Load(std::string* error);

    /// Draws the frame into the bound framebuffer, `width` × `height` pixels.
    void Render(int width, int height);

    /// Whether small opaque meshes draw from the mesh pack, many shapes to a call (the default), or
    /// each from its own buffers.
    void SetMeshPacking(bool on);

    /// Draws after the 3D pass; not owned, may be nullptr.
    void SetOverlay(Overlay* overlay) { this->overlay = overlay; }

    const FrameStats& stats() const { return last; }
    /// The last frame's world-to-clip matrix (identity before the first frame with a camera).
    const glm::mat4& viewProjection() const { return viewProj; }

  private:
    struct Impl;
    std::unique_ptr<Impl> impl;
    Overlay* overlay = nullptr;
    FrameStats last;
    glm::mat4 viewProj{1.0f};
};

}  // namespace engine::gfx
