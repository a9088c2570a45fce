#include "platform/base/random.h"

#include "platform/base/process_reset.h"

namespace engine {

namespace {
// What a process draws from until it is seeded.
constexpr uint64_t kDefaultSeed = 0x5ADC0FFEEull;
// xoshiro128** seeded through splitmix64: small, fast and of good quality.
uint32_t state[4];

uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint32_t Rotl(uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

uint32_t Next() {
    const uint32_t result = Rotl(state[1] * 5, 7) * 9;
    const uint32_t t = state[1] << 9;
    state[2] ^= state[0];
    state[3] ^= state[1];
    state[1] ^= state[2];
    state[0] ^= state[3];
    state[2] ^= t;
    state[3] = Rotl(state[3], 11);
    return result;
}

struct Seeder {
    Seeder() { Random::InitState(kDefaultSeed); }
} seeder;
}  // namespace

void Random::InitState(uint64_t seed) {
    uint64_t x = seed;
    for (uint32_t& s : state)
        s = static_cast<uint32_t>(SplitMix(x));
}

float Random::value() {
    // 24 random bits give every float in [0, 1) that a uniform step of 2^-24 can reach.
    return static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f);
}

float Random::Range(float minInclusive, float maxInclusive) {
    // Both ends can come out: 2^24 evenly spaced steps from 0 to exactly 1.
    const float t = static_cast<float>(Next() >> 8) * (1.0f / 16777215.0f);
    return minInclusive + (maxInclusive - minInclusive) * t;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return minInclusive + static_cast<int>((static_cast<uint64_t>(Next()) * span) >> 32);
}

glm::vec2 Random::insideUnitCircle() {
    // Rejection keeps the points uniform over the disc; on average 1.27 tries.
    for (;;) {
        const glm::vec2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (p.x * p.x + p.y * p.y <= 1.0f) return p;
    }
}

namespace {
// The numbers a fresh process draws, until a seed is given.
[[maybe_unused]] const bool kResetsRandom =
    AddProcessReset("random", [] { Random::InitState(kDefaultSeed); });
}  // namespace

}  // namespace engine
