/*
 * Samples a Bezier path into a world-space polyline and answers queries by time, distance and
 * nearest point. The constructor picks points in the path's own space, transforms them, then
 * derives lengths, times, tangents and normals in that order, since each builds on the ones
 * before. Queries by distance convert to time first, and time queries meet in PlaceAtTime, which
 * finds a stretch and a fraction along it. The arrays run parallel, one entry per vertex, and hold
 * at least two entries.
 */
#include "platform/paths/vertex_path.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/scene/transform.h"

namespace engine {

namespace {

struct Sample {
    glm::vec3 point;
    float twist;  // normal angle, degrees
};

float AngleDegrees(glm::vec3 a, glm::vec3 b) {
    // Rounding can push the cosine slightly past 1, where acos gives NaN, hence the clamp. A zero
    // vector has no direction and counts as no turn.
    const float la = glm::length(a), lb = glm::length(b);
    if (la <= 0.0f || lb <= 0.0f) return 0.0f;
    return glm::degrees(std::acos(std::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f)));
}

// Expects a unit tangent. World up with its part along the tangent removed gives the normal; for a
// nearly vertical tangent too little would remain, so -z stands in for up.
glm::vec3 Perpendicular(glm::vec3 tangent) {
    glm::vec3 up(0, 1, 0);
    if (std::abs(glm::dot(up, tangent)) > 0.999f) up = glm::vec3(0, 0, -1);
    return glm::normalize(up - glm::dot(up, tangent) * tangent);
}

float WrapTime(float t, EndOfPathInstruction end) {
    switch (end) {
        case EndOfPathInstruction::Loop:
            // Subtracting the floor also wraps negatives: 1.25 gives 0.25 and -0.25 gives 0.75.
            // Exactly 1 gives 0, so a looping query at the end answers with the start.
            return t - std::floor(t);
        case EndOfPathInstruction::Reverse: {
            // The pattern repeats every 2 and the second half runs backwards: 1.25 gives 0.75, and
            // -0.25 becomes 1.75, then 0.25.
            const float m = t - 2.0f * std::floor(t / 2.0f);
            return m <= 1.0f ? m : 2.0f - m;
        }
        case EndOfPathInstruction::Stop:
            break;
    }
    return std::clamp(t, 0.0f, 1.0f);
}

}  // namespace

VertexPath::VertexPath(const BezierPath& bezierPath, const glm::mat4& localToWorld, float maxAngleError,
                       float minVertexDst) {
    // Dense samples of every segment, then the ones where the curve has turned enough.
    std::vector<Sample> kept;
    auto keep = [&](glm::vec3 p, float twist) {
        // Dropping coincident points avoids stretches too short to give a direction.
        if (kept.empty() || glm::distance(kept.back().point, p) > 1e-6f) kept.push_back({p, twist});
    };
    const int segments = std::max(bezierPath.NumSegments(), 1);
    keep(bezierPath.Evaluate(0, 0.0f), bezierPath.GetAnchorNormalAngle(0));
    for (int s = 0; s < segments; ++s) {
        const auto [p0, p1, p2, p3] = bezierPath.GetPointsInSegment(s);
        // The control polygon is never shorter than the curve, so it bounds the length cheaply. A
        // polygon of 3.25 units gives 33 steps; the clamp keeps tiny segments from being
        // undersampled and huge ones from costing too much.
        const float hull = glm::distance(p0, p1) + glm::distance(p1, p2) + glm::distance(p2, p3);
        const int steps = std::clamp(static_cast<int>(std::ceil(hull * 10.0f)), 8, 1000);
        const float twist0 = bezierPath.GetAnchorNormalAngle(s),
                    twist1 = bezierPath.GetAnchorNormalAngle(s + 1);
        for (int k = 1; k <= steps; ++k) {
            const float t = static_cast<float>(k) / static_cast<float>(steps);
            const glm::vec3 p = bezierPath.Evaluate(s, t);
            const float twist = twist0 + (twist1 - twist0) * t;
            // The end anchor is kept whatever the angle, and leaving here keeps the look-ahead
            // below from evaluating past t = 1.
            if (k == steps) {
                keep(p, twist);  // every anchor
                break;
            }
            const glm::vec3 next =
                bezierPath.Evaluate(s, static_cast<float>(k + 1) / static_cast<float>(steps));
            // Compares the chord from the last kept point with the next small step, so a slow bend
            // adds up until it passes the limit. Both tests run before the matrix is applied, in
            // the path's own units.
            if (AngleDegrees(p - kept.back().point, next - p) > maxAngleError &&
                glm::distance(p, kept.back().point) >= minVertexDst)
                keep(p, twist);
        }
    }
    // The queries read index + 1 and the times below may divide by n - 1, so a single vertex would
    // not do.
    if (kept.size() == 1) kept.push_back(kept.front());  // a path of one point still has two ends

    const size_t n = kept.size();
    vertices.resize(n);
    for (size_t i = 0; i < n; ++i)
        vertices[i] = glm::vec3(localToWorld * glm::vec4(kept[i].point, 1.0f));
    // Measured between transformed vertices, so the object's scale counts: a uniform scale of 2
    // doubles the lengths.
    cumulative.assign(n, 0.0f);
    for (size_t i = 1; i < n; ++i)
        cumulative[i] = cumulative[i - 1] + glm::distance(vertices[i - 1], vertices[i]);
    totalLength = cumulative.back();
    times.resize(n);
    // Distances 0, 2 and 8 give times 0, 0.25 and 1. A path of no length spaces its times evenly
    // by index instead of dividing by zero.
    for (size_t i = 0; i < n; ++i)
        times[i] = totalLength > 0.0f ? cumulative[i] / totalLength : static_cast<float>(i) / (n - 1);

    // Tangents from the neighbouring vertices; normals carried along by rotation-minimising frames.
    tangents.resize(n);
    for (size_t i = 0; i < n; ++i) {
        // Inner vertices use the chord between both neighbours, the ends their single stretch. If
        // that chord vanishes, the previous tangent carries on, or +z at the start.
        const glm::vec3 d = vertices[std::min(i + 1, n - 1)] - vertices[i > 0 ? i - 1 : 0];
        tangents[i] =
            glm::dot(d, d) > 0.0f ? glm::normalize(d) : (i > 0 ? tangents[i - 1] : glm::vec3(0, 0, 1));
    }
    normals.resize(n);
    normals[0] = Perpendicular(tangents[0]);
    for (size_t i = 1; i < n; ++i) {
        // Double reflection: keeps the frame from spinning about the tangent.
        const glm::vec3 v1 = vertices[i] - vertices[i - 1];
        const float c1 = glm::dot(v1, v1);
        glm::vec3 r = normals[i - 1], t = tangents[i - 1];
        if (c1 > 0.0f) {
            // The first reflection, in the plane midway between the two vertices, carries the old
            // normal and tangent across; the second, below, turns the carried tangent onto the new
            // one and takes the normal with it.
            r -= (2.0f / c1) * glm::dot(v1, r) * v1;
            t -= (2.0f / c1) * glm::dot(v1, t) * v1;
        }
        const glm::vec3 v2 = tangents[i] - t;
        const float c2 = glm::dot(v2, v2);
        if (c2 > 0.0f) r -= (2.0f / c2) * glm::dot(v2, r) * v2;
        // Removes what rounding left along the tangent, so errors do not build up from vertex to
        // vertex.
        r -= glm::dot(r, tangents[i]) * tangents[i];
        normals[i] = glm::dot(r, r) > 1e-12f ? glm::normalize(r) : Perpendicular(tangents[i]);
    }
    // Twists go on in a pass of their own because each normal above derives from the one before;
    // twisting there would add every angle to all later vertices.
    for (size_t i = 0; i < n; ++i) {
        const float angle = glm::radians(kept[i].twist + bezierPath.globalNormalsAngle);
        if (angle != 0.0f) normals[i] = glm::angleAxis(angle, tangents[i]) * normals[i];
    }
}

VertexPath::Place VertexPath::PlaceAtTime(float t, EndOfPathInstruction end) const {
    t = WrapTime(t, end);
    // Finds the first vertex later than t. With times 0, 0.25 and 1, t = 0.5 falls between
    // vertices 1 and 2 at a fraction of one third. At t = 1 none is later, so the clamp picks the
    // last stretch, at fraction 1.
    const auto upper = std::upper_bound(times.begin(), times.end(), t);
    int next = static_cast<int>(upper - times.begin());
    next = std::clamp(next, 1, NumPoints() - 1);
    const int previous = next - 1;
    const float span = times[next] - times[previous];
    const float frac = span > 0.0f ? std::clamp((t - times[previous]) / span, 0.0f, 1.0f) : 0.0f;
    return {previous, frac};
}

glm::vec3 VertexPath::GetPointAtTime(float t, EndOfPathInstruction end) const {
    const Place p = PlaceAtTime(t, end);
    return glm::mix(vertices[p.index], vertices[p.index + 1], p.frac);
}

glm::vec3 VertexPath::GetPointAtDistance(float d, EndOfPathInstruction end) const {
    // Wrapping happens after the division: on a path 8 long, distance 10 is time 1.25, which Loop
    // turns into 0.25, or 2 units in.
    return GetPointAtTime(TimeOfDistance(d), end);
}

glm::vec3 VertexPath::GetDirection(float t, EndOfPathInstruction end) const {
    return EdgeDirection(PlaceAtTime(t, end).index);
}

glm::vec3 VertexPath::EdgeDirection(int index) const {
    // The stretch's own direction: exact on straight stretches and corners, and within the angle
    // allowance of the curve's tangent elsewhere.
    const glm::vec3 d = vertices[index + 1] - vertices[index];
    return glm::dot(d, d) > 0.0f ? glm::normalize(d) : tangents[index];
}

glm::vec3 VertexPath::GetDirectionAtDistance(float d, EndOfPathInstruction end) const {
    return GetDirection(TimeOfDistance(d), end);
}

glm::vec3 VertexPath::GetNormal(float t, EndOfPathInstruction end) const {
    const Place p = PlaceAtTime(t, end);
    // The blended normal need not be square to the stretch, so its part along the stretch is
    // removed; GetRotation needs the two at right angles. Opposite normals can cancel in the
    // blend, hence the fallback.
    const glm::vec3 along = EdgeDirection(p.index);
    glm::vec3 n = glm::mix(normals[p.index], normals[p.index + 1], p.frac);
    n -= glm::dot(n, along) * along;
    return glm::dot(n, n) > 1e-12f ? glm::normalize(n) : Perpendicular(along);
}

glm::quat VertexPath::GetRotation(float t, EndOfPathInstruction end) const {
    return LookRotation(GetDirection(t, end), GetNormal(t, end));
}

glm::quat VertexPath::GetRotationAtDistance(float d, EndOfPathInstruction end) const {
    return GetRotation(TimeOfDistance(d), end);
}

float VertexPath::GetClosestDistanceAlongPath(glm::vec3 worldPoint) const {
    float best = std::numeric_limits<float>::max(), bestDistance = 0.0f;
    for (int i = 0; i + 1 < NumPoints(); ++i) {
        const glm::vec3 a = vertices[i], ab = vertices[i + 1] - a;
        const float lengthSq = glm::dot(ab, ab);
        // Projects the point onto the stretch and clamps to its ends; a stretch of no length is
        // treated as its first vertex.
        const float f =
            lengthSq > 0.0f ? std::clamp(glm::dot(worldPoint - a, ab) / lengthSq, 0.0f, 1.0f) : 0.0f;
        const glm::vec3 offset = a + ab * f - worldPoint;
        const float distSq = glm::dot(offset, offset);
        // Strictly less, so on a tie the stretch nearer the start wins.
        if (distSq < best) {
            best = distSq;
            bestDistance = cumulative[i] + (cumulative[i + 1] - cumulative[i]) * f;
        }
    }
    return bestDistance;
}

float VertexPath::GetClosestTimeOnPath(glm::vec3 worldPoint) const {
    return TimeOfDistance(GetClosestDistanceAlongPath(worldPoint));
}

glm::vec3 VertexPath::GetClosestPointOnPath(glm::vec3 worldPoint) const {
    // Stop matters here: a closest point at the very end has time 1, which Loop would wrap to the
    // start.
    return GetPointAtDistance(GetClosestDistanceAlongPath(worldPoint), EndOfPathInstruction::Stop);
}

}  // namespace engine
