/*
 * Checks the shape-independent setters of ProceduralImage, which act on whichever shape is
 * current, and its rounding arithmetic. Each shape keeps its own record of settings, so switching
 * shape neither clears nor alters the others. Setters report by a bool, and getters by an
 * optional, whether the current shape has the property.
 */
#include "platform/ui/procedural_image.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/scene/game_object.h"
#include "tests/support/test_world.h"

namespace engine {
namespace {

class ProceduralImageTest : public ::testing::Test {
  protected:
    TestWorld world;
    ProceduralImage& image = world.Create("Ring").AddComponent<ProceduralImage>();
};

TEST_F(ProceduralImageTest, CornerRadiusActsOnEveryCornerOfTheCurrentShapeOnly) {
    struct Case {
        ProceduralShape shape;
        bool hasCorners;
    };
    const std::vector<Case> cases = {
        {ProceduralShape::None, false},       {ProceduralShape::Circle, false},
        {ProceduralShape::Triangle, true},    {ProceduralShape::Rectangle, true},
        {ProceduralShape::Pentagon, true},    {ProceduralShape::Hexagon, true},
        {ProceduralShape::StarPolygon, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.shape));
        image.shape = c.shape;
        // Reset on every pass, because the Rectangle case leaves 12 in all four corners and a
        // later stray write of 12 would then go unnoticed.
        image.rectangle.cornerRadii = {1.0f, 2.0f, 3.0f, 4.0f};
        const RectangleShape rectangle = image.rectangle;  // other shapes' records stay put
        EXPECT_EQ(image.SetCornerRadius(12.0f), c.hasCorners);
        EXPECT_EQ(image.CornerRadius(), c.hasCorners ? std::optional<float>(12.0f) : std::nullopt);
        if (c.shape != ProceduralShape::Rectangle) {
            EXPECT_EQ(image.rectangle.cornerRadii, rectangle.cornerRadii);
        }
    }
    // The shape has moved on since these were written, so this also shows that a record outlives
    // the switch to another shape. The vector comparisons prove that every corner was set.
    EXPECT_EQ(image.triangle.cornerRadii, glm::vec3(12.0f));
    EXPECT_EQ(image.hexagon.cornerRadii, glm::vec4(12.0f));
    EXPECT_EQ(image.starPolygon.cornerRadius, 12.0f);
}

TEST_F(ProceduralImageTest, TipsBelongToPentagonAndHexagonAndTheHexagonSetsBoth) {
    for (const ProceduralShape other : {ProceduralShape::Circle, ProceduralShape::Rectangle}) {
        image.shape = other;
        EXPECT_FALSE(image.SetTipSize(5.0f));
        EXPECT_FALSE(image.SetTipRadius(5.0f));
        EXPECT_EQ(image.TipSize(), std::nullopt);
    }
    image.shape = ProceduralShape::Hexagon;
    // Two different sizes reveal which one TipSize reports: the first, 1. Setting then overwrites
    // both.
    image.hexagon.tipSizes = {1.0f, 2.0f};
    EXPECT_EQ(image.TipSize(), 1.0f);
    EXPECT_TRUE(image.SetTipSize(8.0f));
    EXPECT_TRUE(image.SetTipRadius(3.0f));
    EXPECT_EQ(image.hexagon.tipSizes, glm::vec2(8.0f));
    EXPECT_EQ(image.hexagon.tipRadii, glm::vec2(3.0f));
    // The pentagon has a tip too, but it isn't the current shape, so its size must still be the
    // default.
    EXPECT_EQ(image.pentagon.tipSize, PentagonShape{}.tipSize);
}

TEST_F(ProceduralImageTest, RoundingStopsAtHalfTheShortSideSoLargeRadiiMakeAPill) {
    const glm::vec2 bar{300.0f, 40.0f};
    // Half the short side is 40 / 2 = 20, so 999 drops to 20, 10 and 20 stay, and -4 rises to 0.
    EXPECT_EQ(ProceduralImage::ClampedCornerRadii({999.0f, 10.0f, -4.0f, 20.0f}, bar),
              glm::vec4(20.0f, 10.0f, 0.0f, 20.0f));
    EXPECT_EQ(image.CircleRadius(bar), 20.0f);
    image.circle.fitRect = false;
    image.circle.radius = 75.0f;
    // Without fitRect the given radius is used as it is, even though 75 is well past the 20 that
    // fits the bar.
    EXPECT_EQ(image.CircleRadius(bar), 75.0f);
}

}  // namespace
}  // namespace engine
