/*
 * Turns particles, point lists and shapes into world-space triangles, six unindexed vertices per
 * quad. The Append functions add to the end of `out` and do not clear it, so calls for different
 * effects build up one list and the caller decides when to empty it. Particles, ribbons and lines
 * need the ViewBasis, mostly crossing their own direction with the line from the camera to find a
 * sideways edge. Discs and rectangles are laid out in local xy and carried over by toWorld,
 * whatever the camera does.
 */
#include "platform/gfx/effect_geometry.h"

#include <algorithm>
#include <cmath>

#include "platform/particles/particle_system.h"
#include "platform/particles/particle_system_renderer.h"
#include "platform/shapes/shapes.h"

namespace engine::gfx {

namespace {

constexpr float kTau = 6.28318530718f;
// Segments of a full circle; arcs take their share, at least 4.
constexpr int kCircleSegments = 64;

// Splits the quad along a-c into the triangles a b c and a c d, so corners must come in order
// round the edge.
void Quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec4 color,
          std::vector<EffectVertex>& out) {
    // a b c d run round the quad; uv (0,0) (1,0) (1,1) (0,1).
    out.push_back({a, color, {0, 0}});
    out.push_back({b, color, {1, 0}});
    out.push_back({c, color, {1, 1}});
    out.push_back({a, color, {0, 0}});
    out.push_back({c, color, {1, 1}});
    out.push_back({d, color, {0, 1}});
}

// The fallback is returned as it is, so callers pass a unit vector. It covers zero-length input
// such as a cross product of parallel vectors.
glm::vec3 SafeNormalize(glm::vec3 v, glm::vec3 fallback) {
    const float length = glm::length(v);
    return length > 1e-6f ? v / length : fallback;
}

// The w of 1 makes the matrix's translation count.
glm::vec3 Apply(const glm::mat4& m, glm::vec3 p) {
    return glm::vec3(m * glm::vec4(p, 1.0f));
}

}  // namespace

void AppendParticles(const ParticleSystem& system, const ParticleSystemRenderer& renderer, glm::vec4 tint,
                     const ViewBasis& view, std::vector<EffectVertex>& out) {
    const glm::mat4 toWorld = system.SimulationToWorld();
    // Dropping the fourth column leaves rotation and scale without translation, which is what a
    // velocity needs.
    const glm::mat3 toWorldDirection(toWorld);
    out.reserve(out.size() + system.particles().size() * 6);
    for (const Particle& p : system.particles()) {
        const glm::vec3 center = Apply(toWorld, p.position);
        const glm::vec4 color = p.color * tint;
        // The size does not go through toWorld, so a scaled simulation space spreads particles
        // apart without enlarging them.
        const float half = p.size * 0.5f;
        const float angle = glm::radians(p.rotation);
        const float c = std::cos(angle), s = std::sin(angle);
        switch (renderer.renderMode) {
            case ParticleRenderMode::Stretch: {
                const glm::vec3 velocity = toWorldDirection * p.velocity;
                const float speed = glm::length(velocity);
                const glm::vec3 along = SafeNormalize(velocity, view.up);
                // Size 0.2 with lengthScale 2 gives 0.4, and speed 3 with velocityScale 0.1 adds
                // 0.3, for a streak 0.7 long.
                const float length = p.size * renderer.lengthScale + speed * renderer.velocityScale;
                // Square to both the motion and the line of sight, so the streak shows its width
                // to the camera. A particle flying straight at the camera gives a zero cross
                // product and uses view.right.
                const glm::vec3 side =
                    SafeNormalize(glm::cross(along, center - view.position), view.right) * half;
                // The head leads at the particle, the tail trails behind it.
                const glm::vec3 tail = center - along * length;
                Quad(tail - side, tail + side, center + side, center - side, color, out);
                break;
            }
            case ParticleRenderMode::HorizontalBillboard: {
                // Lies flat in the world xz plane; the particle's rotation turns it about y.
                const glm::vec3 r = glm::vec3(c, 0, s) * half, u = glm::vec3(-s, 0, c) * half;
                Quad(center - r - u, center + r - u, center + r + u, center - r + u, color, out);
                break;
            }
            case ParticleRenderMode::VerticalBillboard: {
                const glm::vec3 up(0, 1, 0);
                // Stays upright and turns only about y; rotation is not used. Seen from straight
                // above or below, the cross product vanishes and view.right steps in.
                const glm::vec3 right = SafeNormalize(glm::cross(up, center - view.position), view.right);
                const glm::vec3 r = right * half, u = up * half;
                Quad(center - r - u, center + r - u, center + r + u, center - r + u, color, out);
                break;
            }
            default: {
                // Spinning pieces of paper: the turn about the view axis, and a flutter that
                // narrows the quad as if it tumbled.
                const float flutter = 0.35f + 0.65f * std::abs(std::cos(angle * 1.7f));
                const glm::vec3 r = (view.right * c + view.up * s) * half * flutter;
                const glm::vec3 u = (view.up * c - view.right * s) * half;
                Quad(center - r - u, center + r - u, center + r + u, center - r + u, color, out);
                break;
            }
        }
    }
}

void AppendRibbon(std::span<const glm::vec3> points, const LineStyle& style, glm::vec4 tint,
                  const ViewBasis& view, std::vector<EffectVertex>& out) {
    if (points.size() < 2) return;
    // The whole length is needed first, so that t can be each point's share of it: points at 0, 1
    // and 4 along a line get t of 0, 0.25 and 1.
    float total = 0.0f;
    for (size_t i = 1; i < points.size(); ++i)
        total += glm::distance(points[i - 1], points[i]);
    // Points that all coincide would make t a division by zero.
    if (total <= 0.0f) return;
    float walked = 0.0f;
    glm::vec3 prevLeft{}, prevRight{};
    glm::vec4 prevColor{};
    float prevT = 0.0f;
    for (size_t i = 0; i < points.size(); ++i) {
        if (i > 0) walked += glm::distance(points[i - 1], points[i]);
        const float t = walked / total;
        // Runs from the previous point to the next, so the band's edge at a corner leans between
        // both segments; the first and last points use their single neighbour.
        const glm::vec3 tangent =
            SafeNormalize(points[std::min(i + 1, points.size() - 1)] - points[i > 0 ? i - 1 : 0], view.right);
        const glm::vec3 side = SafeNormalize(glm::cross(tangent, points[i] - view.position), view.up) *
                               (style.WidthAt(t) * 0.5f);
        const glm::vec3 left = points[i] - side, right = points[i] + side;
        const glm::vec4 color = style.ColorAt(t) * tint;
        // The first point only fills the prev values. Later segments start from the edge the last
        // one ended on, which leaves no gaps at bends.
        if (i > 0) {
            out.push_back({prevLeft, prevColor, {prevT, 0}});
            out.push_back({prevRight, prevColor, {prevT, 1}});
            out.push_back({right, color, {t, 1}});
            out.push_back({prevLeft, prevColor, {prevT, 0}});
            out.push_back({right, color, {t, 1}});
            out.push_back({left, color, {t, 0}});
        }
        prevLeft = left;
        prevRight = right;
        prevColor = color;
        prevT = t;
    }
}

void AppendDisc(const Disc& disc, const glm::mat4& toWorld, std::vector<EffectVertex>& out) {
    const float start = disc.angRadiansStart, end = disc.angRadiansEnd;
    // Capped at one full turn so an arc does not cover itself; a negative sweep keeps its sign and
    // runs the other way.
    const float sweep = std::clamp(end - start, -kTau, kTau);
    // A sweep of kTau / 4 gets 16 segments, and a sliver still gets 4.
    const int segments = std::max(4, static_cast<int>(std::ceil(kCircleSegments * std::abs(sweep) / kTau)));
    const bool filled = disc.type == DiscType::Pie;
    // A band straddles the radius: radius 1 and thickness 0.2 run from 0.9 to 1.1. The floor of 0
    // stops a thick band from passing through the centre. A pie starts at 0, so the second
    // triangle of its segments has no area.
    const float inner = filled ? 0.0f : std::max(0.0f, disc.radius - disc.thickness * 0.5f);
    const float outer = filled ? disc.radius : disc.radius + disc.thickness * 0.5f;
    auto at = [&](float radius, float angle) {
        return Apply(toWorld, glm::vec3(std::cos(angle) * radius, std::sin(angle) * radius, 0.0f));
    };
    for (int i = 0; i < segments; ++i) {
        // Angles come from the index instead of a running sum, so a segment ends exactly where the
        // next begins.
        const float a0 = start + sweep * static_cast<float>(i) / segments;
        const float a1 = start + sweep * static_cast<float>(i + 1) / segments;
        const float u0 = static_cast<float>(i) / segments, u1 = static_cast<float>(i + 1) / segments;
        const glm::vec3 i0 = at(inner, a0), i1 = at(inner, a1), o0 = at(outer, a0), o1 = at(outer, a1);
        out.push_back({i0, disc.color, {u0, 0}});
        out.push_back({o0, disc.color, {u0, 1}});
        out.push_back({o1, disc.color, {u1, 1}});
        out.push_back({i0, disc.color, {u0, 0}});
        out.push_back({o1, disc.color, {u1, 1}});
        out.push_back({i1, disc.color, {u1, 0}});
    }
}

void AppendLineShape(const Line& line, const glm::mat4& toWorld, const ViewBasis& view,
                     std::vector<EffectVertex>& out) {
    const glm::vec3 a = Apply(toWorld, line.start), b = Apply(toWorld, line.end);
    const glm::vec3 along = SafeNormalize(b - a, view.right);
    // Taken at the start point and used for both ends, which keeps the stroke's width constant.
    // Thickness is in world units, as toWorld moves only the end points.
    const glm::vec3 side =
        SafeNormalize(glm::cross(along, a - view.position), view.up) * (line.thickness * 0.5f);
    Quad(a - side, a + side, b + side, b - side, line.color, out);
}

void AppendRectangle(const Rectangle& rectangle, const glm::mat4& toWorld, std::vector<EffectVertex>& out) {
    const float w = rectangle.width * 0.5f, h = rectangle.height * 0.5f;
    auto at = [&](float x, float y) { return Apply(toWorld, glm::vec3(x, y, 0.0f)); };
    const glm::vec4 tint = rectangle.color;
    if (rectangle.thickness <= 0.0f) {
        // The fill's gradient runs left to right.
        const glm::vec4 left = rectangle.fillColorStart * tint, right = rectangle.fillColorEnd * tint;
        // Written out corner by corner because Quad takes a single colour.
        out.push_back({at(-w, -h), left, {0, 0}});
        out.push_back({at(w, -h), right, {1, 0}});
        out.push_back({at(w, h), right, {1, 1}});
        out.push_back({at(-w, -h), left, {0, 0}});
        out.push_back({at(w, h), right, {1, 1}});
        out.push_back({at(-w, h), left, {0, 1}});
        return;
    }
    // Limited to half the shorter side so opposite bands cannot overlap: a 2 x 1 rectangle with
    // thickness 0.8 gets 0.5 and closes up.
    const float t = std::min({rectangle.thickness, w, h});
    auto band = [&](float x0, float y0, float x1, float y1) {
        Quad(at(x0, y0), at(x1, y0), at(x1, y1), at(x0, y1), tint, out);
    };
    // Bottom and top take the full width and the sides fit between them. Corners are thus covered
    // once, and a translucent colour does not darken there.
    band(-w, -h, w, -h + t);
    band(-w, h - t, w, h);
    band(-w, -h + t, -w + t, h - t);
    band(w - t, -h + t, w, h - t);
}

}  // namespace engine::gfx
