/*
 * Checks that a spline's nodes follow a path's anchors in count, position, direction and up
 * vector. Build puts path, spline and tool on one object that is inactive until all three are set
 * up, then steps the world once, so the nodes have been matched by the time a test reads them.
 * Changes made later through the path creator are expected to reach the nodes with no further
 * step. The last tests cover an object with no spline and the conversion of an angle to a
 * direction.
 */
#include "harvo_runtime/path_to_spline.h"

#include <gtest/gtest.h>

#include "platform/scene/game_object.h"
#include "platform/splines/spline.h"
#include "tests/support/test_world.h"
#include "tests/support/vector_near.h"

namespace {

using engine::testing::IsNear;

class PathToSplineTest : public ::testing::Test {
  protected:
    // Path, spline and tool on one object, set up before it wakes as content is.
    void Build(std::vector<glm::vec3> anchors, int splineNodes) {
        engine::GameObject& go = world.Create("Rail");
        go.SetActive(false);
        creator = &go.AddComponent<engine::PathCreator>();
        creator->SetAnchors(std::move(anchors));
        spline = &go.AddComponent<engine::Spline>();
        // The starting nodes sit at (9, 9, 9), away from the anchors used here, so a node that was
        // kept but not moved fails the position checks.
        spline->nodes.assign(static_cast<size_t>(splineNodes), engine::SplineNode{{9, 9, 9}, {9, 9, 10}});
        tool = &go.AddComponent<PathToSpline>();
        go.SetActive(true);
        world.Step();
    }

    engine::TestWorld world;
    // These three are set by Build, so a test that skips it must not read them.
    engine::PathCreator* creator;
    engine::Spline* spline;
    PathToSpline* tool;
};

TEST_F(PathToSplineTest, SurplusNodesGoAndTheRestSitOnTheAnchors) {
    Build({{0, 0, 0}, {0, 0, 6}}, 7);
    ASSERT_EQ(spline->nodes.size(), 2u);
    EXPECT_THAT(spline->nodes[0].position, IsNear(glm::vec3{0, 0, 0}, 1e-4f));
    EXPECT_THAT(spline->nodes[1].position, IsNear(glm::vec3{0, 0, 6}, 1e-4f));
    EXPECT_EQ(spline->curves().size(), 1u);
}

TEST_F(PathToSplineTest, MissingNodesAreAddedAndEachPointsAtItsNextControl) {
    Build({{0, 0, 0}, {0, 0, 4}, {4, 0, 4}}, 1);
    ASSERT_EQ(spline->nodes.size(), 3u);
    EXPECT_EQ(creator->bezierPath().controlPointMode(), engine::ControlMode::Mirrored);
    const engine::BezierPath& path = creator->bezierPath();
    // The path's points run anchor, control, control, anchor, so anchor i is point 3 * i and its
    // outgoing control is 3 * i + 1. Three anchors end at point 6 with no point 7 behind it, which
    // is why the last node is checked apart.
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_THAT(spline->nodes[i].position, IsNear(path.GetPoint(3 * i), 1e-4f));
        EXPECT_THAT(spline->nodes[i].direction, IsNear(path.GetPoint(3 * i + 1), 1e-4f));
    }
    // The last anchor points along the mirror of its incoming control.
    const glm::vec3 last = path.GetPoint(6);
    EXPECT_THAT(spline->nodes[2].position, IsNear(last, 1e-4f));
    EXPECT_THAT(spline->nodes[2].direction, IsNear(last + (last - path.GetPoint(5)), 1e-4f));
    EXPECT_EQ(spline->curves().size(), 2u);
}

TEST_F(PathToSplineTest, UpVectorsTurnByTheNormalAnglesAndFollowPathChanges) {
    Build({{0, 0, 0}, {0, 0, 4}}, 2);
    EXPECT_THAT(spline->nodes[0].up, IsNear(glm::vec3{1, 0, 0}, 1e-4f));
    // 450 is 360 + 90, so the up vector goes from +X to +Y. No step follows, so the nodes must be
    // updated within the call itself.
    creator->SetGlobalNormalsAngle(450.0f);  // one turn and a quarter
    EXPECT_THAT(spline->nodes[1].up, IsNear(glm::vec3{0, 1, 0}, 1e-4f));
    creator->SetAnchors({{0, 0, 0}, {0, 0, 4}, {0, 0, 8}});
    EXPECT_EQ(spline->nodes.size(), 3u);
}

TEST_F(PathToSplineTest, WithoutASplineNothingHappens) {
    engine::GameObject& go = world.Create("Bare");
    go.AddComponent<engine::PathCreator>();
    PathToSpline& bare = go.AddComponent<PathToSpline>();
    world.Step();
    EXPECT_TRUE(bare.pathCreator);  // it found the path on its own object
    // There is nothing to compare here: the call passes by returning normally although no spline
    // exists.
    bare.TriggerUpdate();
}

struct AngleCase {
    friend void PrintTo(const AngleCase& c, std::ostream* os) { *os << c.degrees << " degrees"; }
    float degrees;
    glm::vec3 direction;
};

class PathToSplineAngleTest : public ::testing::TestWithParam<AngleCase> {};

TEST_P(PathToSplineAngleTest, AngToDirIsTheUnitVectorAtThatAngleInXY) {
    EXPECT_THAT(PathToSpline::AngToDir(GetParam().degrees), IsNear(GetParam().direction, 1e-5f));
}

INSTANTIATE_TEST_SUITE_P(Angles, PathToSplineAngleTest,
                         ::testing::Values(AngleCase{0, {1, 0, 0}}, AngleCase{90, {0, 1, 0}},
                                           AngleCase{180, {-1, 0, 0}}, AngleCase{-90, {0, -1, 0}},
                                           AngleCase{45, {0.70710677f, 0.70710677f, 0}}),
                         [](const auto& info) {
                             // Test names may hold letters, digits and underscores but no minus
                             // sign, so -90 becomes Minus90Degrees. The cast drops fractions, so
                             // 45.2 and 45.7 would clash.
                             const int degrees = static_cast<int>(info.param.degrees);
                             return (degrees < 0 ? "Minus" : "") + std::to_string(std::abs(degrees)) +
                                    "Degrees";
                         });

}  // namespace
