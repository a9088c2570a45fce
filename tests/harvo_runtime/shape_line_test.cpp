/*
 * Checks a component that writes the positions of two points into a line's ends, converted to the
 * line object's local space. The tests turn the ends back into world space before comparing.
 */
#include "harvo_runtime/shape_line.h"

#include <gtest/gtest.h>

#include "platform/scene/game_object.h"
#include "tests/support/test_world.h"
#include "tests/support/vector_near.h"

namespace {

using engine::testing::IsNear;

class ShapeLineTest : public ::testing::Test {
  protected:
    engine::TestWorld world;
};

TEST_F(ShapeLineTest, TheLineStaysStretchedBetweenTheTwoPointsWhereverItsObjectIs) {
    engine::GameObject& drawn = world.Create("Line");
    // With the line's object moved and turned, unconverted world positions would fail: a start of
    // (0, 0, 0) would come out at (1, 0, 0).
    drawn.transform().SetLocalPosition({1, 0, 0});
    drawn.transform().SetLocalRotation(engine::EulerToQuat({0, 90, 0}));
    engine::Line& line = drawn.AddComponent<engine::Line>();
    engine::Transform& a = world.Create("A").transform();
    engine::Transform& b = world.Create("B").transform();
    b.SetLocalPosition({0, 2, 5});
    ShapeLine& keeper = world.Create("Keeper").AddComponent<ShapeLine>();
    keeper.line = &line;
    keeper.pointA = &a;
    keeper.pointB = &b;
    world.Step();
    EXPECT_THAT(drawn.transform().TransformPoint(line.start), IsNear(glm::vec3{0, 0, 0}, 1e-4f));
    EXPECT_THAT(drawn.transform().TransformPoint(line.end), IsNear(glm::vec3{0, 2, 5}, 1e-4f));
    // Moving a point after the first step shows that the ends are worked out again and not just
    // once at the start.
    a.SetLocalPosition({-3, 1, 0});
    world.Step();
    EXPECT_THAT(drawn.transform().TransformPoint(line.start), IsNear(glm::vec3{-3, 1, 0}, 1e-4f));
}

TEST_F(ShapeLineTest, AMissingPointLeavesTheLineAlone) {
    engine::Line& line = world.Create("Line").AddComponent<engine::Line>();
    ShapeLine& keeper = world.Create("Keeper").AddComponent<ShapeLine>();
    keeper.line = &line;
    keeper.pointA = &world.Create("A").transform();
    world.Step();
    // pointB is unset, so the end keeps the (0, 0, 1) it was created with, although pointA is
    // there.
    EXPECT_EQ(line.end, glm::vec3(0, 0, 1));
}

}  // namespace
