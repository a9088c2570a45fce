// Effect geometry: the camera-facing triangles of particles, trails, lines and vector shapes,
// built on the CPU each frame into one vertex list per fill, so that all of them together take
// two draw calls. Plain math, no GL: tests check it without a context.
#pragma once

#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "platform/trails/line_style.h"

namespace engine {
class ParticleSystem;
class ParticleSystemRenderer;
class Disc;
class Line;
class Rectangle;
}  // namespace engine

namespace engine::gfx {

/// One corner of an effect triangle. `uv` spans each quad or band 0..1; the soft fill fades
/// alpha towards uv's edges.
struct EffectVertex {
    glm::vec3 position{0.0f};
    glm::vec4 color{1.0f};
    glm::vec2 uv{0.5f};
};

/// Where the camera is and how it is turned, for faces that turn towards it.
struct ViewBasis {
    glm::vec3 position{0.0f};
    glm::vec3 right{1, 0, 0};
    glm::vec3 up{0, 1, 0};
    glm::vec3 forward{0, 0, 1};
};

/// Two triangles per live particle of `system`, shaped by the renderer's mode and tinted by
/// `tint` (the material's colour), in world space.
void AppendParticles(const ParticleSystem& system, const ParticleSystemRenderer& renderer, glm::vec4 tint,
                     const ViewBasis& view, std::vector<EffectVertex>& out);

/// A band through `points` (world, from the style's start to its end) facing the camera, its
/// width and colour running along the style, tinted by `tint`. Fewer than two points draw nothing.
void AppendRibbon(std::span<const glm::vec3> points, const LineStyle& style, glm::vec4 tint,
                  const ViewBasis& view, std::vector<EffectVertex>& out);

/// A disc, ring or arc in its object's local xy plane, carried into the world by `toWorld`.
void AppendDisc(const Disc& disc, const glm::mat4& toWorld, std::vector<EffectVertex>& out);
/// A straight stroke between the line's local ends, facing the camera.
void AppendLineShape(const Line& line, const glm::mat4& toWorld, const ViewBasis& view,
                     std::vector<EffectVertex>& out);
/// A filled rectangle (thickness 0) or its border, in its object's local xy plane.
void AppendRectangle(const Rectangle& rectangle, const glm::mat4& toWorld, std::vector<EffectVertex>& out);

}  // namespace engine::gfx
