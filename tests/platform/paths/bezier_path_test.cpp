/*
 * Checks the point layout and the editing rules of a path made of cubic Bezier segments through
 * given anchors. Points are stored as anchor, control, control, anchor, with neighbouring segments
 * sharing an anchor, so indices 0, 3, 6 are anchors. Control points are placed automatically, and
 * the tests change their length or mode and read back points or evaluated positions.
 */
#include "platform/paths/bezier_path.h"

#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

namespace {

using engine::BezierPath;
using engine::ControlMode;

TEST(BezierPathTest, ThroughAnchorsKeepsThemInOrderWithOneSegmentBetweenEachPair) {
    const BezierPath path({{0, 0, 0}, {0, 0, 4}, {3, 0, 4}});
    EXPECT_EQ(path.NumAnchorPoints(), 3);
    EXPECT_EQ(path.NumSegments(), 2);
    // Three points for each of the two segments plus the first anchor.
    EXPECT_EQ(path.NumPoints(), 7);
    EXPECT_EQ(path.Anchors(), (std::vector<glm::vec3>{{0, 0, 0}, {0, 0, 4}, {3, 0, 4}}));
    EXPECT_EQ(path.Evaluate(1, 0.0f), glm::vec3(0, 0, 4));
    EXPECT_EQ(path.Evaluate(1, 1.0f), glm::vec3(3, 0, 4));
}

TEST(BezierPathTest, SegmentIndicesAreClampedToTheExistingSegments) {
    const BezierPath path({{0, 0, 0}, {0, 0, 4}, {3, 0, 4}});
    EXPECT_EQ(path.GetPointsInSegment(-1), path.GetPointsInSegment(0));
    // Index 2 is one past the last segment and falls back to segment 1, whose fourth point is the
    // last anchor.
    EXPECT_EQ(path.GetPointsInSegment(2)[3], glm::vec3(3, 0, 4));
    EXPECT_EQ(path.GetAnchorNormalAngle(9), path.GetAnchorNormalAngle(2));
}

TEST(BezierPathTest, ZeroControlLengthMakesStraightSegmentsAndAnyOtherBendsThem) {
    BezierPath path({{0, 0, 0}, {0, 0, 4}, {4, 0, 4}});
    const glm::vec3 bent = path.Evaluate(0, 0.5f);
    EXPECT_GT(std::abs(bent.x), 0.01f);  // the corner's tangent swings the first segment out
    path.SetAutoControlLength(0.0f);
    // At length zero both controls collapse onto their nearest anchors, which leaves the curve
    // nothing to bend towards.
    EXPECT_EQ(path.GetPoint(1), glm::vec3(0, 0, 0));
    EXPECT_EQ(path.GetPoint(2), glm::vec3(0, 0, 4));
    EXPECT_NEAR(path.Evaluate(0, 0.5f).x, 0.0f, 1e-6f);
}

TEST(BezierPathTest, MirroredModeMakesEachInnerControlTheMirrorOfTheOneAfterItsAnchor) {
    BezierPath path({{0, 0, 0}, {0, 0, 2}, {0, 0, 8}});
    path.SetControlPointMode(ControlMode::Mirrored);
    EXPECT_EQ(path.controlPointMode(), ControlMode::Mirrored);
    // Point 3 is the middle anchor, with its controls at 2 and 4. Its neighbours are 2 and 6 units
    // away, so equal handles do not follow from symmetry.
    const glm::vec3 anchor = path.GetPoint(3);
    EXPECT_EQ(path.GetPoint(2) - anchor, anchor - path.GetPoint(4));
}

TEST(BezierPathTest, OneAnchorIsAPathOfOnePointAndNoneTheDefaultPath) {
    const BezierPath single({{1, 2, 3}});
    EXPECT_EQ(single.NumAnchorPoints(), 1);
    EXPECT_EQ(single.NumSegments(), 0);
    // Asking for a segment is still valid when there are none and yields the lone point.
    EXPECT_EQ(single.GetPointsInSegment(0)[3], glm::vec3(1, 2, 3));
    const BezierPath none;
    EXPECT_EQ(none.NumAnchorPoints(), 2);
}

}  // namespace
