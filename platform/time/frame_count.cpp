#include "platform/time/frame_count.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace engine {

namespace {

// The decimal a float frame length was written as, as the closest double: 0.01f gives 0.01. It is
// the shortest decimal that reads back as the same float (9 significant digits always do).
double MeantLength(float frameSeconds) {
    char text[32];
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(frameSeconds));
        if (std::strtof(text, nullptr) == frameSeconds) return std::strtod(text, nullptr);
    }
    return frameSeconds;
}

// Quotients this close to a whole number are that number: what is left is the rounding of the
// two doubles divided, far below any real fraction of a frame.
constexpr double kRelativeSlack = 1e-9;

}  // namespace

int FramesCovering(double seconds, float frameSeconds) {
    if (!(seconds > 0.0) || !(frameSeconds > 0.0f)) return 0;
    const double frames = seconds / MeantLength(frameSeconds);
    if (!(frames < static_cast<double>(INT_MAX))) return INT_MAX;
    const double whole = std::round(frames);
    if (std::abs(frames - whole) <= kRelativeSlack * whole) return static_cast<int>(whole);
    return static_cast<int>(std::ceil(frames));
}

}  // namespace engine
