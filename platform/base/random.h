// The engine's shared random generator: one seedable stream for the whole process.
//
// Deterministic for a given seed, so headless runs and replays repeat exactly.
#pragma once

#include <cstdint>

#include <glm/vec2.hpp>

namespace engine {

class Random {
  public:
    /// Restarts the shared stream from `seed`.
    static void InitState(uint64_t seed);
    /// A uniform float with 0 <= value < 1.
    static float value();
    /// A uniform float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    /// A uniform integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    /// A uniform point inside the unit circle.
    static glm::vec2 insideUnitCircle();
};

}  // namespace engine
