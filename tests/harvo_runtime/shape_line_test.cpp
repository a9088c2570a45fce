#include "harvo_runtime/shape_line.h"

#include <gtest/gtest.h>

#include "platform/scene/game_object.h"
#include "tests/support/test_world.h"

namespace {

void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class ShapeLineTest : public ::testing::Test {
  protected:
    engine::TestWorld world;
};

TEST_F(ShapeLineTest, TheLineStaysStretchedBetweenTheTwoPointsWhereverItsObjectIs) {
    engine::GameObject& drawn = world.Create("Line");
    drawn.transform().localPosition = {1, 0, 0};
    drawn.transform().localRotation = engine::EulerToQuat({0, 90, 0});
    engine::Line& line = drawn.AddComponent<engine::Line>();
    engine::Transform& a = world.Create("A").transform();
    engine::Transform& b = world.Create("B").transform();
    b.localPosition = {0, 2, 5};
    ShapeLine& keeper = world.Create("Keeper").AddComponent<ShapeLine>();
    keeper.line = &line;
    keeper.pointA = &a;
    keeper.pointB = &b;
    world.Step();
    ExpectNear(drawn.transform().TransformPoint(line.start), {0, 0, 0});
    ExpectNear(drawn.transform().TransformPoint(line.end), {0, 2, 5});
    a.localPosition = {-3, 1, 0};
    world.Step();
    ExpectNear(drawn.transform().TransformPoint(line.start), {-3, 1, 0});
}

TEST_F(ShapeLineTest, AMissingPointLeavesTheLineAlone) {
    engine::Line& line = world.Create("Line").AddComponent<engine::Line>();
    ShapeLine& keeper = world.Create("Keeper").AddComponent<ShapeLine>();
    keeper.line = &line;
    keeper.pointA = &world.Create("A").transform();
    world.Step();
    EXPECT_EQ(line.end, glm::vec3(0, 0, 1));
}

}  // namespace
