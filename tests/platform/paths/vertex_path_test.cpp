/*
 * Checks a path after it has been turned into a list of vertices with measured distances, which
 * answers queries by distance, by time or by nearest point. Most tests use Corner, two straight
 * legs of 10 and 5 units, so that each expected position can be worked out by hand. The remaining
 * ones use a real bend, a placement matrix and a path of a single point.
 */
#include "platform/paths/vertex_path.h"

#include <gtest/gtest.h>
#include <ostream>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/scene/transform.h"
#include "tests/support/vector_near.h"

namespace {

using engine::testing::IsNear;

using engine::BezierPath;
using engine::EndOfPathInstruction;
using engine::VertexPath;

// 10 units along +z, then 5 along +x: an L of straight stretches.
BezierPath Corner() {
    BezierPath path({{0, 0, 0}, {0, 0, 10}, {5, 0, 10}});
    // Without this the automatic controls would round the corner, and the exact lengths and
    // positions below would no longer hold.
    path.SetAutoControlLength(0.0f);
    return path;
}

TEST(VertexPathTest, StraightStretchesNeedOnlyTheirAnchorsAndMeasureExactly) {
    const VertexPath path(Corner());
    EXPECT_EQ(path.NumPoints(), 3);
    EXPECT_FLOAT_EQ(path.length(), 15.0f);
    // Each entry is the distance from the start to that vertex, beginning with 0 and ending with
    // the full length.
    EXPECT_EQ(path.cumulativeLengthAtEachVertex(), (std::vector<float>{0.0f, 10.0f, 15.0f}));
}

struct EndCase {
    // Lets GoogleTest print a failing case by its name instead of as raw bytes.
    friend void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }
    // Also becomes part of the test's name, so it must be unique and hold only letters and digits.
    const char* name;
    EndOfPathInstruction end;
    float distance;
    glm::vec3 expected;
};

class VertexPathEndTest : public ::testing::TestWithParam<EndCase> {};

TEST_P(VertexPathEndTest, DistancesPastTheEndsFollowTheRule) {
    const VertexPath path(Corner());
    EXPECT_THAT(path.GetPointAtDistance(GetParam().distance, GetParam().end),
                IsNear(GetParam().expected, 1e-4f));
}

// On the length of 15, Loop wraps: 18 becomes 3, and -3 becomes 12, which is 2 units into the
// second leg. Reverse runs back from the end: 18 becomes 12, and 33 has gone there and back (30)
// and is 3 units out again.
INSTANTIATE_TEST_SUITE_P(
    Rules, VertexPathEndTest,
    ::testing::Values(EndCase{"StopInside", EndOfPathInstruction::Stop, 12, {2, 0, 10}},
                      EndCase{"StopPastEnd", EndOfPathInstruction::Stop, 40, {5, 0, 10}},
                      EndCase{"StopBeforeStart", EndOfPathInstruction::Stop, -3, {0, 0, 0}},
                      EndCase{"LoopPastEnd", EndOfPathInstruction::Loop, 18, {0, 0, 3}},
                      EndCase{"LoopBeforeStart", EndOfPathInstruction::Loop, -3, {2, 0, 10}},
                      EndCase{"ReversePastEnd", EndOfPathInstruction::Reverse, 18, {2, 0, 10}},
                      EndCase{"ReverseTwice", EndOfPathInstruction::Reverse, 33, {0, 0, 3}}),
    [](const auto& info) { return info.param.name; });

TEST(VertexPathTest, TimeIsProportionalToDistance) {
    const VertexPath path(Corner());
    // 0.4 of 15 units is 6, still on the first leg.
    EXPECT_THAT(path.GetPointAtTime(0.4f, EndOfPathInstruction::Stop), IsNear(glm::vec3{0, 0, 6}, 1e-4f));
    EXPECT_THAT(path.GetPointAtTime(1.0f, EndOfPathInstruction::Stop), IsNear(glm::vec3{5, 0, 10}, 1e-4f));
    EXPECT_THAT(path.GetPointAtTime(0.0f, EndOfPathInstruction::Stop), IsNear(glm::vec3{0, 0, 0}, 1e-4f));
}

TEST(VertexPathTest, ClosestQueriesProjectOntoTheNearestStretch) {
    const VertexPath path(Corner());
    EXPECT_NEAR(path.GetClosestDistanceAlongPath({-2, 1, 4}), 4.0f, 1e-4f);
    // The point is 3 units from the second leg at x = 3, closer than to any point of the first, so
    // the answer is 10 + 3.
    EXPECT_NEAR(path.GetClosestDistanceAlongPath({3, 0, 13}), 13.0f, 1e-4f);
    // Beyond the last anchor the projection is held at the end of the path rather than running on.
    EXPECT_NEAR(path.GetClosestTimeOnPath({9, 0, 10}), 1.0f, 1e-5f);
    EXPECT_THAT(path.GetClosestPointOnPath({-7, 0, -7}), IsNear(glm::vec3{0, 0, 0}, 1e-4f));
}

TEST(VertexPathTest, RotationLooksAlongTheTravelWithTheNormalUp) {
    const VertexPath path(Corner());
    const glm::quat along = path.GetRotationAtDistance(4.0f, EndOfPathInstruction::Stop);
    EXPECT_THAT(along * glm::vec3(0, 0, 1), IsNear(glm::vec3{0, 0, 1}, 1e-4f));
    EXPECT_THAT(along * glm::vec3(0, 1, 0), IsNear(glm::vec3{0, 1, 0}, 1e-4f));
    // 14 units is on the second leg, where travel has turned to +x.
    const glm::quat turned = path.GetRotationAtDistance(14.0f, EndOfPathInstruction::Stop);
    EXPECT_THAT(turned * glm::vec3(0, 0, 1), IsNear(glm::vec3{1, 0, 0}, 1e-4f));
    EXPECT_THAT(turned * glm::vec3(0, 1, 0), IsNear(glm::vec3{0, 1, 0}, 1e-4f));  // a flat path never rolls
}

TEST(VertexPathTest, TheGlobalNormalsAngleRollsTheNormalAboutTheTravel) {
    BezierPath bezier = Corner();
    bezier.globalNormalsAngle = 90.0f;
    const VertexPath path(bezier);
    // Time 0.1 is 1.5 units along the first leg. Rolled by 90 degrees about +z, a normal that
    // pointed up lies along x.
    const glm::vec3 normal = path.GetNormal(0.1f, EndOfPathInstruction::Stop);
    // The sign is left open, so the test does not fix the direction of the roll.
    EXPECT_NEAR(std::abs(normal.x), 1.0f, 1e-4f);
    EXPECT_NEAR(normal.y, 0.0f, 1e-4f);
}

TEST(VertexPathTest, ABendIsSampledFinelyAndStaysWithinTheTurnAllowed) {
    const VertexPath path(BezierPath({{0, 0, 0}, {5, 0, 5}, {0, 0, 10}}));
    // A straight path through three anchors keeps 3 vertices; the extra ones come from the
    // curvature.
    EXPECT_GT(path.NumPoints(), 10);
    // Longer than the chords it bends away from, ending on the last anchor.
    EXPECT_GT(path.length(), 2.0f * glm::length(glm::vec2(5, 5)));
    EXPECT_THAT(path.GetPointAtTime(1.0f, EndOfPathInstruction::Stop), IsNear(glm::vec3{0, 0, 10}, 1e-4f));
    // A coarser allowance keeps fewer vertices of the same curve.
    const VertexPath coarse(BezierPath({{0, 0, 0}, {5, 0, 5}, {0, 0, 10}}), glm::mat4(1.0f), 10.0f);
    // The third constructor argument is the allowed turn, and 10 is looser than the default.
    EXPECT_LT(coarse.NumPoints(), path.NumPoints());
}

TEST(VertexPathTest, TheMatrixPlacesThePathInTheWorld) {
    const glm::mat4 moved = glm::translate(glm::mat4(1.0f), glm::vec3(1, 2, 3));
    const VertexPath path(Corner(), moved);
    EXPECT_THAT(path.GetPointAtDistance(0.0f, EndOfPathInstruction::Stop), IsNear(glm::vec3{1, 2, 3}, 1e-4f));
    // Queries take world positions too: z = 8 is 5 units past the moved start at z = 3.
    EXPECT_NEAR(path.GetClosestDistanceAlongPath({1, 2, 8}), 5.0f, 1e-4f);
}

TEST(VertexPathTest, APathOfOnePointAnswersThatPointEverywhere) {
    const VertexPath path(BezierPath({{1, 2, 3}}));
    EXPECT_FLOAT_EQ(path.length(), 0.0f);
    // With a length of 0 there is nothing to wrap the distance by, so the path has to answer with
    // its point directly.
    EXPECT_THAT(path.GetPointAtDistance(5.0f, EndOfPathInstruction::Loop), IsNear(glm::vec3{1, 2, 3}, 1e-4f));
    // Dividing a distance by the length would be 0 / 0 here; the expected time is a plain 0.
    EXPECT_FLOAT_EQ(path.GetClosestTimeOnPath({9, 9, 9}), 0.0f);
}

}  // namespace
