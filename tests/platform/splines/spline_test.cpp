/*
 * Checks how a spline turns its nodes into curves and where those curves run. An added node
 * changes the node list alone; the curves and their version follow at RefreshCurves, so edits come
 * first and the refresh after.
 */
#include "platform/splines/spline.h"

#include <gtest/gtest.h>

#include "platform/base/errors.h"
#include "tests/support/test_world.h"

namespace {

class SplineTest : public ::testing::Test {
  protected:
    engine::TestWorld world;
    engine::Spline& spline = world.Create("Spline").AddComponent<engine::Spline>();
};

TEST_F(SplineTest, CurvesJoinConsecutiveNodesOnlyAfterARefresh) {
    ASSERT_EQ(spline.curves().size(), 1u);  // the two default nodes
    spline.AddNode({{0, 0, 4}, {0, 0, 5}});
    EXPECT_EQ(spline.curves().size(), 1u);
    const int before = spline.curvesVersion();
    spline.RefreshCurves();
    EXPECT_EQ(spline.curves().size(), 2u);
    EXPECT_GT(spline.curvesVersion(), before);
    // Curve 1 joins nodes 1 and 2: the second default node at z = 2 and the added one at z = 4.
    EXPECT_EQ(spline.curves()[1].GetLocation(0.0f), glm::vec3(0, 0, 2));
    EXPECT_EQ(spline.curves()[1].GetLocation(1.0f), glm::vec3(0, 0, 4));
}

TEST_F(SplineTest, TheCurveLeavesAlongTheDirectionPointAndArrivesAlongTheMirrorOfTheNext) {
    // Mirroring the second direction (4, 0, 5) about its node (4, 0, 4) gives (4, 0, 3), so the
    // curve arrives from smaller z.
    engine::SplineCurve curve{{{0, 0, 0}, {1, 0, 0}}, {{4, 0, 4}, {4, 0, 5}}};
    // The start tangent points at n1's direction, the end tangent along n2's.
    const glm::vec3 early = curve.GetLocation(0.01f), late = curve.GetLocation(0.99f);
    EXPECT_GT(early.x, 0.0f);
    EXPECT_NEAR(early.z, 0.0f, 0.01f);
    EXPECT_NEAR(late.x, 4.0f, 0.01f);
    EXPECT_LT(late.z, 4.0f);
}

TEST_F(SplineTest, RemoveNodeRefusesAnIndexOutside) {
    // Two nodes make 0 and 1 the valid indices.
    EXPECT_THROW(spline.RemoveNode(2), engine::OutOfRangeError);
    spline.RemoveNode(0);
    spline.RefreshCurves();
    EXPECT_EQ(spline.nodes.size(), 1u);
    EXPECT_TRUE(spline.curves().empty());
}

}  // namespace
