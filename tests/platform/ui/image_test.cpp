/*
 * Pins down how an Image stores its fill amount and which points of its rectangle count as filled.
 * The fixture puts one image on a fresh object, and every test drives it through SetFillAmount and
 * its public fill fields. Points given to IsFilledAt are fractions of the rectangle, with (0, 0)
 * at the bottom left. The amount is limited when it is stored, so the geometry tests can rely on a
 * value from 0 to 1.
 */
#include "platform/ui/image.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/scene/game_object.h"
#include "tests/support/test_world.h"

namespace engine {
namespace {

class ImageTest : public ::testing::Test {
  protected:
    TestWorld world;
    Image& image = world.Create("Bar").AddComponent<Image>();
};

TEST_F(ImageTest, FillAmountIsClampedWheneverItIsSet) {
    struct Case {
        float set, reads;
    };
    // NaN needs its own handling: every ordered comparison with it is false, so a plain std::clamp
    // would pass it through. Here it has to read as an empty bar.
    const std::vector<Case> cases = {
        {0.3f, 0.3f},
        {-0.5f, 0.0f},
        {1.7f, 1.0f},
        {std::numeric_limits<float>::quiet_NaN(), 0.0f},
        {std::numeric_limits<float>::infinity(), 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        image.SetFillAmount(c.set);
        EXPECT_EQ(image.fillAmount(), c.reads);
    }
    // A bar topped up past its end reads exactly full, so a "full" test on it holds.
    image.SetFillAmount(0.999f);
    // The sum is about 1.001, which is stored as 1, so the exact comparison below holds.
    image.SetFillAmount(image.fillAmount() + 0.002f);
    EXPECT_EQ(image.fillAmount(), 1.0f);
}

TEST_F(ImageTest, TheFilledPartGrowsFromTheOriginAlongTheMethod) {
    struct Case {
        std::string name;
        FillMethod method;
        FillOrigin origin;
        bool clockwise;
        glm::vec2 inside, outside;  // with a fill of 0.25
    };
    // At a fill of 0.25 a horizontal bar from the left covers x up to 0.25, so 0.2 is in and 0.3
    // is out; from the right it covers x from 0.75. The other coordinate varies between the two
    // points to show that it has no say.
    const std::vector<Case> cases = {
        {"left to right", FillMethod::Horizontal, FillOrigin::Left, true, {0.2f, 0.9f}, {0.3f, 0.1f}},
        {"right to left", FillMethod::Horizontal, FillOrigin::Right, true, {0.8f, 0.1f}, {0.7f, 0.9f}},
        {"an unfit origin falls back to the left",
         FillMethod::Horizontal,
         FillOrigin::Top,
         true,
         {0.2f, 0.5f},
         {0.8f, 0.5f}},
        {"bottom up", FillMethod::Vertical, FillOrigin::Bottom, true, {0.9f, 0.2f}, {0.1f, 0.3f}},
        {"top down", FillMethod::Vertical, FillOrigin::Top, true, {0.1f, 0.8f}, {0.9f, 0.7f}},
        // A quarter turn clockwise from straight down covers the lower left quarter.
        {"radial from the bottom, clockwise",
         FillMethod::Radial360,
         FillOrigin::Bottom,
         true,
         {0.2f, 0.3f},
         {0.8f, 0.3f}},
        {"radial from the bottom, counter-clockwise",
         FillMethod::Radial360,
         FillOrigin::Bottom,
         false,
         {0.8f, 0.3f},
         {0.2f, 0.3f}},
        {"radial from the top, clockwise",
         FillMethod::Radial360,
         FillOrigin::Top,
         true,
         {0.8f, 0.7f},
         {0.2f, 0.7f}},
    };
    image.type = ImageType::Filled;
    // Set once before the loop: changing the method, origin or direction afterwards must leave the
    // amount alone.
    image.SetFillAmount(0.25f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        image.fillMethod = c.method;
        image.fillOrigin = c.origin;
        image.fillClockwise = c.clockwise;
        EXPECT_TRUE(image.IsFilledAt(c.inside));
        EXPECT_FALSE(image.IsFilledAt(c.outside));
    }
}

TEST_F(ImageTest, EmptyShowsNothingFullEverythingAndASimpleImageIgnoresTheFill) {
    image.type = ImageType::Filled;
    image.fillMethod = FillMethod::Radial360;
    // The last point is the centre, where a radial fill has no angle to compare, and the others
    // lie on the border. Empty and full must therefore hold without depending on the angle.
    const std::vector<glm::vec2> points = {{0.0f, 0.0f}, {0.5f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}};
    for (const glm::vec2 p : points) {
        image.type = ImageType::Filled;
        image.SetFillAmount(0.0f);
        EXPECT_FALSE(image.IsFilledAt(p));
        image.SetFillAmount(1.0f);
        EXPECT_TRUE(image.IsFilledAt(p));
        image.type = ImageType::Simple;
        // The amount is left at 0 on purpose, since a Simple image that still consulted it would
        // show nothing.
        image.SetFillAmount(0.0f);
        EXPECT_TRUE(image.IsFilledAt(p));
    }
}

}  // namespace
}  // namespace engine
