/*
 * Checks, shape by shape, that a single corner radius can be read and set only on triangles,
 * rectangles and star polygons.
 */
#include "platform/ui/basic_procedural_image.h"

#include <gtest/gtest.h>

#include "platform/scene/game_object.h"
#include "tests/support/test_world.h"

namespace engine {
namespace {

TEST(BasicProceduralImageTest, OneCornerRadiusServesTheKindsWithCornersOnly) {
    TestWorld world;
    auto& image = world.Create("Badge").AddComponent<BasicProceduralImage>();
    const struct {
        ProceduralShape shape;
        bool corners;
    } rows[] = {{ProceduralShape::None, false},      {ProceduralShape::Circle, false},
                {ProceduralShape::Triangle, true},   {ProceduralShape::Rectangle, true},
                {ProceduralShape::Pentagon, false},  {ProceduralShape::Hexagon, false},
                {ProceduralShape::StarPolygon, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.shape));
        image.shape = row.shape;
        // Set directly in each round, since an earlier row may have left 7 here.
        image.cornerRadius = 3.0f;
        EXPECT_EQ(image.CornerRadius().has_value(), row.corners);
        // A refused call returns false and must leave the field alone: a circle stays at 3, a
        // rectangle goes to 7.
        EXPECT_EQ(image.SetCornerRadius(7.0f), row.corners);
        EXPECT_EQ(image.cornerRadius, row.corners ? 7.0f : 3.0f);
    }
}

}  // namespace
}  // namespace engine
