#include "platform/time/frame_slices.h"

#include <algorithm>
#include <cmath>

#include "platform/time/time.h"

namespace engine {

namespace {
// Frame lengths are sums of floats: 1/15 s is four slices of 1/60, not five of a little less.
constexpr double kSlack = 1e-4;
}  // namespace

FrameSlices SliceFrame(float realDelta) {
    const float capped =
        std::isfinite(realDelta) && realDelta > 0.0f ? std::fmin(realDelta, Time::maximumDeltaTime()) : 0.0f;
    const int count = std::max(1, static_cast<int>(std::ceil(capped / kLongestSlice - kSlack)));
    return {count, capped / static_cast<float>(count)};
}

}  // namespace engine
