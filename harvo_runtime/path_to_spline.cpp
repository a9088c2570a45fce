/*
 * Rewrites the spline's nodes from the path's anchors on each update: it forces mirrored control
 * points, matches the node count to the anchor count, fills every node and refreshes the curves
 * last.
 */
#include "harvo_runtime/path_to_spline.h"

#include <cmath>
#include <numbers>

#include "platform/paths/bezier_path.h"
#include "platform/scene/game_object.h"
#include "platform/splines/spline.h"

glm::vec3 PathToSpline::AngToDir(float angDegree) {
    const float a = angDegree * std::numbers::pi_v<float> / 180.0f;
    return {std::cos(a), std::sin(a), 0.0f};
}

void PathToSpline::PathUpdated() {
    if (!pathCreator) pathCreator = gameObject().GetComponent<engine::PathCreator>();
    engine::Spline* spline = gameObject().GetComponent<engine::Spline>();
    if (!pathCreator || spline == nullptr) return;
    // A node holds a single direction point, so both control points of an anchor must mirror each
    // other for it to describe the two sides.
    if (pathCreator->bezierPath().controlPointMode() != engine::ControlMode::Mirrored)
        // Notifies the listeners, this one among them: that nested run builds the spline first.
        pathCreator->EditBezierPath(
            [](engine::BezierPath& b) { b.SetControlPointMode(engine::ControlMode::Mirrored); });
    const engine::BezierPath& path = pathCreator->bezierPath();
    const int anchors = path.NumAnchorPoints();

    // Which nodes go doesn't matter, as all the remaining ones are overwritten below.
    while (static_cast<int>(spline->nodes.size()) > anchors)
        spline->RemoveNode(0);
    for (int i = 0; i < anchors; ++i) {
        while (static_cast<int>(spline->nodes.size()) < i + 1)
            spline->nodes.push_back(engine::SplineNode{glm::vec3(0.0f), glm::vec3(1.0f)});
        const auto [p0, p1, p2, p3] = path.GetPointsInSegment(i);
        engine::SplineNode& node = spline->nodes[static_cast<size_t>(i)];
        if (i == anchors - 1) {
            node.position = p3;
            // Reflects p2 about p3: with p2 at x = 1 and p3 at x = 3, the direction point is at x
            // = 5.
            node.direction = p3 + (p3 - p2);
        } else {
            node.position = p0;
            node.direction = p1;
        }
        // Wraps the sum, so 350 + 20 gives 10 degrees.
        const float angle = std::fmod(path.GetAnchorNormalAngle(i) + path.globalNormalsAngle, 360.0f);
        node.up = AngToDir(angle);
    }
    spline->RefreshCurves();
}
