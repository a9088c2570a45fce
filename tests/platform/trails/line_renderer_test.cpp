/*
 * Checks a line renderer's points, bounds and style. Positions are stored as given and pass
 * through the object's transform only when useWorldSpace is off; the bounds are taken from the
 * resulting world positions and widened by the line's width.
 */
#include "platform/trails/line_renderer.h"

#include <vector>

#include <gtest/gtest.h>

#include "platform/base/errors.h"
#include "platform/scene/game_object.h"
#include "tests/support/test_world.h"

namespace engine {
namespace {

class LineRendererTest : public ::testing::Test {
  protected:
    TestWorld world;
};

TEST_F(LineRendererTest, LocalPositionsMoveWithTheObjectWorldOnesDoNot) {
    GameObject& go = world.Create("Rope");
    go.transform().SetLocalPosition({10, 0, 0});
    go.transform().SetLocalScale(glm::vec3(2.0f));
    auto& line = go.AddComponent<LineRenderer>();
    line.SetPositions({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
    line.style.startWidth = 0.2f;
    line.style.endWidth = 0.4f;

    EXPECT_EQ(line.WorldPositions(), line.positions) << "world space by default";
    const Bounds b = line.bounds();  // grown by half the widest width on each side
    EXPECT_EQ(b.center, glm::vec3(0.5f, 0.5f, 0.0f));
    // Half the span of 1 plus half the end width of 0.4 gives 0.7; z has no span, so 0.2 remains.
    EXPECT_NEAR(b.extents.x, 0.7f, 1e-6f);
    EXPECT_NEAR(b.extents.y, 0.7f, 1e-6f);
    EXPECT_NEAR(b.extents.z, 0.2f, 1e-6f);

    line.useWorldSpace = false;
    // Scale applies before translation: x = 1 becomes 10 + 2 * 1 = 12.
    const std::vector<glm::vec3> expected = {{10, 0, 0}, {12, 0, 0}, {12, 2, 0}};
    EXPECT_EQ(line.WorldPositions(), expected);
    EXPECT_EQ(line.bounds().center, glm::vec3(11, 1, 0));
}

TEST_F(LineRendererTest, PositionsByIndex) {
    auto& line = world.Create("Line").AddComponent<LineRenderer>();
    line.SetPositionCount(3);
    // Points added by raising the count start at the origin.
    EXPECT_EQ(line.GetPosition(2), glm::vec3(0.0f));
    line.SetPosition(1, {0, 5, 0});
    EXPECT_EQ(line.positions[1], glm::vec3(0, 5, 0));
    EXPECT_THROW(line.SetPosition(3, {}), OutOfRangeError);
    EXPECT_THROW(line.GetPosition(-1), OutOfRangeError);
    // A negative count empties the line, and the bounds then shrink to a point at the object's
    // position.
    line.SetPositionCount(-4);
    EXPECT_EQ(line.positionCount(), 0);
    EXPECT_EQ(line.bounds(), (Bounds{line.transform().position(), glm::vec3(0.0f)}));
}

TEST_F(LineRendererTest, WidthAndColourRunFromStartToEnd) {
    LineStyle style;
    style.startWidth = 1.0f;
    style.endWidth = 0.0f;
    style.startColor = {1, 1, 1, 1};
    style.endColor = {1, 0, 0, 0};
    // Linear between the ends: 1 + (0 - 1) * 0.25 = 0.75. Fractions outside 0 to 1 are clamped to
    // the nearer end, as the last two checks show.
    EXPECT_EQ(style.WidthAt(0.25f), 0.75f);
    EXPECT_EQ(style.ColorAt(0.5f), glm::vec4(1, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(style.WidthAt(-1.0f), 1.0f);
    EXPECT_EQ(style.ColorAt(2.0f), style.endColor);
}

}  // namespace
}  // namespace engine
