/*
 * Sets insets on the default 1080 by 1920 screen and compares the safe area that is left,
 * including for senseless and oversized values.
 */
#include "platform/camera/screen.h"

#include <limits>
#include <string>

#include <gtest/gtest.h>

namespace engine {
namespace {

class ScreenInsetsTest : public ::testing::Test {
  protected:
    // The insets belong to the whole process, so they are put back even when a test ends early.
    ~ScreenInsetsTest() override { Screen::Reset(); }
};

TEST_F(ScreenInsetsTest, TheSafeAreaIsTheScreenLessWhatCoversItsEdges) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    // Y counts upwards: the second inset lowers the maximum, 1920 - 94 = 1826, and the fourth
    // raises the minimum to 68.
    const struct {
        std::string name;
        ScreenInsets insets;
        ScreenArea safe;
    } cases[] = {
        {"no insets", {}, {{0, 0}, {1080, 1920}}},
        {"a notch and a home bar", {0, 94, 0, 68}, {{0, 68}, {1080, 1826}}},
        {"held sideways", {94, 0, 94, 42}, {{94, 42}, {986, 1920}}},
        {"nonsense counts as none", {-5, kNaN, 0, -1}, {{0, 0}, {1080, 1920}}},
        {"more inset than screen leaves a pixel", {2000, 0, 2000, 3000}, {{1079, 1919}, {1080, 1920}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Screen::SetInsets(c.insets);
        EXPECT_EQ(Screen::safeArea().min, c.safe.min);
        EXPECT_EQ(Screen::safeArea().max, c.safe.max);
    }
    Screen::Reset();
    EXPECT_EQ(Screen::insets(), ScreenInsets{});
}

}  // namespace
}  // namespace engine
