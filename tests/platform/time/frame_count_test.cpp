#include "platform/time/frame_count.h"

#include <climits>
#include <cmath>

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(FramesCoveringTest, CountsWholeFramesAsTheFrameLengthWasWritten) {
    const struct {
        double seconds;
        float frame;
        int frames;
    } cases[] = {
        {0.8, 0.01f, 80},  // 0.01f is a hair short of 0.01: a plain rounding up gives 81
        {0.805, 0.01f, 81},       {0.3, 0.1f, 3},  // 0.3 / 0.1 is a hair short of 3 in doubles
        {0.7, 0.1f, 7},           {2.0, 0.02f, 100},        {1.0, 1.0f / 60.0f, 60},
        {0.5, 1.0f / 60.0f, 30},  {0.51, 1.0f / 60.0f, 31}, {3600.0, 1.0f / 60.0f, 216000},
        {1e-9, 0.01f, 1},         {0.0, 0.01f, 0},          {-1.0, 0.01f, 0},
        {std::nan(""), 0.01f, 0}, {1.0, 0.0f, 0},           {1e12, 0.01f, INT_MAX},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.seconds << " s at " << c.frame << " s");
        EXPECT_EQ(FramesCovering(c.seconds, c.frame), c.frames);
    }
}

}  // namespace
}  // namespace engine
