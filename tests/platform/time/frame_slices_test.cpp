/*
 * Checks how one frame's time is first capped by the clock and then cut into equal steps. Zero,
 * negative and NaN times still give one step, of length zero, so the count never drops to 0 in
 * these cases.
 */
#include "platform/time/frame_slices.h"

#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "platform/time/time.h"
#include "tests/support/test_world.h"

namespace engine {
namespace {

TEST(FrameSlicesTest, ASlowFrameRunsInEqualStepsOfAtMostASixtiethOrSo) {
    TestWorld world;  // the default cap of 1/3 s on one frame
    const struct {
        std::string name;
        float delta;
        int count;
        float length;
    } cases[] = {
        {"60 Hz", 1.0f / 60.0f, 1, 1.0f / 60.0f},
        {"120 Hz", 1.0f / 120.0f, 1, 1.0f / 120.0f},
        {"a 60 Hz frame a little late", 0.02f, 1, 0.02f},
        {"45 Hz", 1.0f / 45.0f, 2, 1.0f / 90.0f},
        {"30 Hz", 1.0f / 30.0f, 2, 1.0f / 60.0f},
        {"15 Hz", 1.0f / 15.0f, 4, 1.0f / 60.0f},
        {"5 Hz", 0.2f, 10, 0.02f},
        {"a hitch, cut to the cap first", 2.0f, 16, 1.0f / 48.0f},
        {"no time", 0.0f, 1, 0.0f},
        {"a clock that ran backwards", -0.5f, 1, 0.0f},
        {"not a number", std::numeric_limits<float>::quiet_NaN(), 1, 0.0f},
    };
    // A step may run a little over 1/60 s: 1/48 is accepted but 1/45 is halved. So 0.2 s takes 10
    // steps, as 9 would be 1/45 s long.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FrameSlices slices = SliceFrame(c.delta);
        EXPECT_EQ(slices.count, c.count);
        EXPECT_NEAR(slices.length, c.length, 1e-6f);
    }
}

TEST(FrameSlicesTest, TheCapOnAFrameIsTheClocksOwn) {
    TestWorld world;
    Time::SetMaximumDeltaTime(0.1f);
    const FrameSlices slices = SliceFrame(1.0f);
    // The 1 s frame is cut to 0.1 s; four steps would be 0.025 s long, so it takes five of 0.02 s.
    EXPECT_EQ(slices.count, 5);
    EXPECT_NEAR(slices.length, 0.02f, 1e-6f);
}

}  // namespace
}  // namespace engine
