// FramesCovering: how many whole frames of a fixed length run a stretch of time.
//
// Frame lengths are floats, and most of the lengths a host is given are not exact in binary:
// 0.01 s is stored a hair below 0.01, so 0.8 s divided by it comes out a hair above 80, and a
// plain rounding up would run 81 frames. Here a frame length counts as the decimal it was written
// as (the shortest one the float stands for), so 0.8 s at 0.01 s is 80 frames and 0.805 s is 81.
#pragma once

namespace engine {

/// The fewest whole frames of `frameSeconds` (above 0) that last at least `seconds`; 0 for no time,
/// a negative or NaN one. Large counts stop at the largest int.
int FramesCovering(double seconds, float frameSeconds);

}  // namespace engine
