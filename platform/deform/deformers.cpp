/*
 * Moves one point at a time by plain formulas: the result depends on the point, the deformer's
 * settings and, for the travelling waves, the time, and nothing is kept between calls. Kinds that
 * override Full return the whole effect and leave the blending to FactorDeformer::Deform; those
 * that override Deform return the final point themselves. Shared helpers turn height into a 0..1
 * share, turn points about y, set their distance from the axis and bend them.
 */
#include "platform/deform/deformers.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/glm.hpp>

namespace engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

float Radians(float degrees) {
    return degrees * kPi / 180.0f;
}

// 0 at bottom, 1 at top, clamped; a span of no height counts as a step at bottom.
float Span(float y, float bottom, float top) {
    // Handled first because the division below needs a positive height.
    if (top <= bottom) return y >= bottom ? 1.0f : 0.0f;
    return std::clamp((y - bottom) / (top - bottom), 0.0f, 1.0f);
}

// A positive angle turns +z towards +x: at 90 degrees (0, 0, 1) becomes (1, 0, 0).
glm::vec3 TurnY(glm::vec3 p, float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    return {p.x * c + p.z * s, p.y, -p.x * s + p.z * c};
}

// The point moved along its direction from the y axis so that it lies `distance` from it.
glm::vec3 AtRadius(glm::vec3 p, float distance) {
    const float r = std::hypot(p.x, p.z);
    // A point on the axis has no direction to move along, so it stays.
    if (r <= 0.0f) return p;
    return {p.x / r * distance, p.y, p.z / r * distance};
}

float Radius(glm::vec3 p) {
    return std::hypot(p.x, p.z);
}

// Bends the height h of a point about z by `radians` spread over `height` units.
glm::vec3 BendZ(glm::vec3 p, float h, float radians, float height) {
    // A tiny angle would make the radius below blow up, so it counts as no bend. Callers pass h >=
    // 0: a negative h clamps to theta 0 and would come out at y = 0.
    if (std::abs(radians) < 1e-6f || height <= 0.0f) return p;
    const float r = height / radians;  // radius of the bend circle
    const float theta = radians * std::clamp(h / height, 0.0f, 1.0f);
    // Height past the bend continues straight along the end tangent. With p.x = 0, height 1 and a
    // quarter turn, r is about 0.637, so h = 1 lands at (0.637, 0.637) and h = 2 at (1.637,
    // 0.637).
    const float beyond = std::max(h - height, 0.0f);
    const float x = r - (r - p.x) * std::cos(theta) + beyond * std::sin(theta);
    const float y = (r - p.x) * std::sin(theta) + beyond * std::cos(theta);
    return {x, y, p.z};
}

}  // namespace

glm::vec3 MagnetDeformer::Full(glm::vec3 p, float) const {
    // The scale is 0 at the origin and nears 1 far away; with falloff 1, a point at distance 1
    // keeps about 0.63 of it.
    return p * (1.0f - std::exp(-falloff * glm::length(p)));
}

glm::vec3 LatheDisplaceDeformer::Full(glm::vec3 p, float) const {
    return AtRadius(p, Radius(p) + bias + offset * p.y);
}

glm::vec3 CylindrifyDeformer::Full(glm::vec3 p, float) const {
    return AtRadius(p, radius);
}

glm::vec3 CurveScaleDeformer::Full(glm::vec3 p, float) const {
    const float s = bias + offset * p.y;
    return {p.x * s, p.y, p.z * s};
}

glm::vec3 CurveDisplaceDeformer::Full(glm::vec3 p, float) const {
    return p + glm::vec3(0, offset * Radius(p), 0);
}

glm::vec3 CubifyDeformer::Full(glm::vec3 p, float) const {
    const glm::vec3 half{width * 0.5f, height * 0.5f, length * 0.5f};
    // The floor on half keeps a side of zero from dividing by zero.
    const glm::vec3 q = glm::abs(p) / glm::max(half, glm::vec3(1e-6f));
    // The largest share of a half side decides which face is hit. In a unit box (0.25, 0.1, 0)
    // reaches 0.5, so dividing by it gives (0.5, 0.2, 0) on the x face.
    const float reach = std::max({q.x, q.y, q.z});
    return reach > 0.0f ? p / reach : p;
}

glm::vec3 BulgeDeformer::Full(glm::vec3 p, float) const {
    const float t = Span(p.y, bottom, top);
    // Doubles the radius at mid-span. Outside the span t clamps to 0 or 1, where the sine is about
    // 0, so the radius is kept.
    const float swell = 1.0f + std::sin(t * kPi);
    return {p.x * swell, p.y, p.z * swell};
}

glm::vec3 BoundedBendDeformer::Deform(glm::vec3 p, float) const {
    // The mesh's own height above its base (y = 0 up to 1 unit) takes the whole angle.
    return p.y < 0.0f ? p : BendZ(p, p.y, Radians(angle), 1.0f);
}

glm::vec3 BendDeformer::Deform(glm::vec3 p, float) const {
    // BendZ measures from 0, so the span is shifted down to start there and back afterwards;
    // points below it must not reach BendZ.
    if (p.y <= bottom) return p;
    glm::vec3 local = p - glm::vec3(0, bottom, 0);
    local = BendZ(local, local.y, Radians(angle), top - bottom);
    return local + glm::vec3(0, bottom, 0);
}

glm::vec3 MeltDeformer::Full(glm::vec3 p, float) const {
    const float t = Span(p.y, bottom, top);
    // Grows with height: nothing sinks at bottom, while at top with falloff 1 about 0.63 of the
    // height above bottom is lost.
    const float drop = (1.0f - std::exp(-falloff * t)) * (p.y - bottom);
    const float y = p.y - drop + verticalMagnitude * std::sin(verticalFrequency * p.y * 2.0f * kPi);
    const float around = std::atan2(p.z, p.x);
    // The spread is widest at bottom, 1 + radius. A whole radialFrequency lets the ripple meet
    // itself where atan2 jumps from pi to -pi.
    const float spread = 1.0f + (1.0f - t) * radius + radialMagnitude * std::sin(radialFrequency * around);
    return {p.x * spread, y, p.z * spread};
}

glm::vec3 RadialCurveDeformer::Full(glm::vec3 p, float) const {
    return p + glm::vec3(0, offset * std::exp(-falloff * Radius(p)), 0);
}

glm::vec3 WaveDeformer::Deform(glm::vec3 p, float time) const {
    if (waveLength <= 0.0f) return p;
    const float phase = (p.x / waveLength + offset + speed * time) * 2.0f * kPi;
    // Steeper waves: sharper crests, flatter troughs.
    const float s = std::sin(phase);
    // Mixes the sine with a curve that has a pointed crest at phase pi and a round trough at phase
    // 0. Both stay within -1..1, so for steepness 0..1 the lift is at most a tenth of waveLength.
    const float lift = s * (1.0f - steepness) + steepness * (1.0f - 2.0f * std::abs(std::cos(phase * 0.5f)));
    return p + glm::vec3(0, lift * waveLength * 0.1f, 0);
}

glm::vec3 TwistDeformer::Deform(glm::vec3 p, float) const {
    const float t = Span(p.y, bottom, top);
    return TurnY(p, Radians(startAngle + (endAngle - startAngle) * t + offset));
}

glm::vec3 TwirlDeformer::Deform(glm::vec3 p, float) const {
    const float r = Radius(p);
    float weight = 1.0f;
    // With inner 0 and outer 1, a point at 0.25 turns by 0.75 of the angle. When outer is not
    // beyond inner the edge is hard, which also avoids a zero division.
    if (r > inner) weight = outer > inner ? std::clamp((outer - r) / (outer - inner), 0.0f, 1.0f) : 0.0f;
    return TurnY(p, Radians(angle) * weight);
}

glm::vec3 TaperDeformer::Deform(glm::vec3 p, float) const {
    const float t = Span(p.y, bottom, top);
    // Reaches 0 at top, so points there and above fall onto the axis. Curvature counts most at
    // mid-span: a value of 1 turns 0.5 into 0.75.
    const float s = 1.0f - t + curvature * t * (1.0f - t);
    return {p.x * s, p.y, p.z * s};
}

glm::vec3 StarDeformer::Deform(glm::vec3 p, float time) const {
    const float around = std::atan2(p.z, p.x);
    const float swell =
        1.0f + magnitude * std::cos(frequency * around + (offset + speed * time) * 2.0f * kPi);
    return {p.x * swell, p.y, p.z * swell};
}

glm::vec3 SquashAndStretchDeformer::Deform(glm::vec3 p, float) const {
    if (p.y < bottom || p.y > top) return p;
    // The floor keeps the square root and the division valid when curvature is -1 or lower.
    const float stretch = std::max(1.0f + curvature, 1e-3f);
    const float centre = (top + bottom) * 0.5f;
    const float across = 1.0f / std::sqrt(stretch);  // keeps the volume
    return {p.x * across, centre + (p.y - centre) * stretch, p.z * across};
}

glm::vec3 SpherifyDeformer::Full(glm::vec3 p, float) const {
    const float d = glm::length(p);
    return d > 0.0f ? p / d * radius : p;
}

glm::vec3 SkewDeformer::Deform(glm::vec3 p, float) const {
    return p + glm::vec3(Span(p.y, bottom, top), 0, 0);
}

glm::vec3 SineDeformer::Deform(glm::vec3 p, float time) const {
    const float phase = (p.x * frequency + offset + speed * time) * 2.0f * kPi;
    const float fade = std::exp(-falloff * glm::length(p));
    return p + glm::vec3(0, amplitude * std::sin(phase) * fade, 0);
}

glm::vec3 RippleDeformer::Deform(glm::vec3 p, float time) const {
    const float r = Radius(p);
    if (r < innerRadius || r > outerRadius) return p;
    // Time is subtracted, so with positive speed and frequency the rings travel outwards.
    const float phase = (r * frequency - offset - speed * time) * 2.0f * kPi;
    // Fades from innerRadius rather than the axis, so the first ring has the full amplitude.
    const float fade = std::exp(-falloff * (r - innerRadius));
    return p + glm::vec3(0, amplitude * std::sin(phase) * fade, 0);
}

glm::vec3 RadialSkewDeformer::Deform(glm::vec3 p, float) const {
    return AtRadius(p, Radius(p) + Span(p.y, bottom, top));
}

}  // namespace engine
