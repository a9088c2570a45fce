/*
 * Keeps a chain of cubic segments in one flat list where every third point is an anchor, and
 * evaluates it per segment. The constructor lays the list out with placeholder controls, then the
 * automatic placement moves them; a change of mode or control length runs the placement again
 * where it applies. Evaluation and derivative both fetch their four points through the same
 * clamped lookup, but take t as given.
 */
#include "platform/paths/bezier_path.h"

#include <algorithm>
#include <string>

#include <glm/geometric.hpp>

#include "platform/base/errors.h"

namespace engine {

BezierPath::BezierPath(const std::vector<glm::vec3>& anchors) {
    std::vector<glm::vec3> through = anchors;
    if (through.empty()) through = {glm::vec3(0, 0, 0), glm::vec3(0, 0, 1)};
    points.push_back(through.front());
    for (size_t i = 1; i < through.size(); ++i) {
        // Both controls start on top of their anchors, since PlaceAutomaticControls overwrites
        // them. Each further anchor adds three points, so n anchors give 3n - 2: two make 4, three
        // make 7.
        points.push_back(through[i - 1]);
        points.push_back(through[i]);
        points.push_back(through[i]);
    }
    anchorNormalAngles.assign(through.size(), 0.0f);
    PlaceAutomaticControls();
}

glm::vec3 BezierPath::GetPoint(int i) const {
    if (i < 0 || i >= NumPoints())
        throw OutOfRangeError("BezierPath: point " + std::to_string(i) + " of " +
                              std::to_string(NumPoints()));
    return points[static_cast<size_t>(i)];
}

std::vector<glm::vec3> BezierPath::Anchors() const {
    std::vector<glm::vec3> anchors;
    for (size_t i = 0; i < points.size(); i += 3)
        anchors.push_back(points[i]);
    return anchors;
}

std::array<glm::vec3, 4> BezierPath::GetPointsInSegment(int segmentIndex) const {
    // A lone anchor has no segment; repeating it four times makes Evaluate return that point and
    // Derivative return zero.
    if (NumSegments() <= 0) return {points[0], points[0], points[0], points[0]};
    const size_t s = static_cast<size_t>(std::clamp(segmentIndex, 0, NumSegments() - 1)) * 3;
    return {points[s], points[s + 1], points[s + 2], points[s + 3]};
}

void BezierPath::SetControlPointMode(ControlMode value) {
    mode = value;
    if (mode == ControlMode::Automatic)
        PlaceAutomaticControls();
    else if (mode == ControlMode::Mirrored)
        MirrorControls();
}

void BezierPath::SetAutoControlLength(float value) {
    autoLength = std::max(value, 0.0f);
    if (mode == ControlMode::Automatic) PlaceAutomaticControls();
}

float BezierPath::GetAnchorNormalAngle(int anchorIndex) const {
    // The constructor guarantees at least one anchor, so the upper bound of the clamp is never
    // negative.
    return anchorNormalAngles[static_cast<size_t>(std::clamp(anchorIndex, 0, NumAnchorPoints() - 1))];
}

void BezierPath::SetAnchorNormalAngle(int anchorIndex, float degrees) {
    anchorNormalAngles[static_cast<size_t>(std::clamp(anchorIndex, 0, NumAnchorPoints() - 1))] = degrees;
}

glm::vec3 BezierPath::Evaluate(int segmentIndex, float t) const {
    const auto [p0, p1, p2, p3] = GetPointsInSegment(segmentIndex);
    const float u = 1.0f - t;
    return u * u * u * p0 + 3.0f * u * u * t * p1 + 3.0f * u * t * t * p2 + t * t * t * p3;
}

glm::vec3 BezierPath::Derivative(int segmentIndex, float t) const {
    const auto [p0, p1, p2, p3] = GetPointsInSegment(segmentIndex);
    const float u = 1.0f - t;
    // Taken with respect to t, so its length is not 1 in general.
    return 3.0f * u * u * (p1 - p0) + 6.0f * u * t * (p2 - p1) + 3.0f * t * t * (p3 - p2);
}

void BezierPath::PlaceAutomaticControls() {
    const int anchors = NumAnchorPoints();
    for (int a = 0; a < anchors; ++a) {
        const size_t i = static_cast<size_t>(a) * 3;
        const glm::vec3 anchor = points[i];
        const glm::vec3 previous = a > 0 ? points[i - 3] : anchor;
        const glm::vec3 next = a + 1 < anchors ? points[i + 3] : anchor;
        // The tangent at an inner anchor bisects its two chords; an end anchor points at its neighbour.
        glm::vec3 dir(0.0f);
        // Dividing by the distances keeps a far neighbour from outweighing a near one in the
        // direction. With neighbours 2 and 4 away and a length of 0.3, the controls sit 0.6 before
        // and 1.2 after the anchor.
        float toPrevious = glm::distance(anchor, previous), toNext = glm::distance(anchor, next);
        if (toPrevious > 0.0f) dir -= (previous - anchor) / toPrevious;
        if (toNext > 0.0f) dir += (next - anchor) / toNext;
        // The two unit vectors cancel when the path doubles straight back; dir then stays zero and
        // both controls land on the anchor.
        if (glm::dot(dir, dir) > 0.0f) dir = glm::normalize(dir);
        if (a > 0) points[i - 1] = anchor - dir * toPrevious * autoLength;
        if (a + 1 < anchors) points[i + 1] = anchor + dir * toNext * autoLength;
    }
}

void BezierPath::MirrorControls() {
    // Inner anchors only, as an end anchor has a single control. The outgoing control wins: on one
    // axis, an anchor at 5 with its outgoing control at 7 puts the incoming one at 3.
    for (size_t i = 3; i + 1 < points.size(); i += 3)
        points[i - 1] = points[i] - (points[i + 1] - points[i]);
}

}  // namespace engine
