#include "platform/tween/ease.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

namespace engine {

namespace {

constexpr float kPi = glm::pi<float>();
constexpr float kTwoPi = 2.0f * kPi;
// The back curve's bulge for overshoot 1: the value that makes the in-curve dip 10% below 0.
constexpr float kBackStrength = 1.70158f;
// In-out back covers each half in half the time; this keeps its bulge near the in/out curves' height.
constexpr float kBackInOutScale = 1.525f;

float PowerIn(float t, int power) {
    float r = t;
    for (int i = 1; i < power; ++i)
        r *= t;
    return r;
}
float PowerOut(float t, int power) {
    return 1.0f - PowerIn(1.0f - t, power);
}
float PowerInOut(float t, int power) {
    return t < 0.5f ? 0.5f * PowerIn(2.0f * t, power) : 1.0f - 0.5f * PowerIn(2.0f - 2.0f * t, power);
}

// Four shrinking parabolic hops, touching 1 at the end of each; the last one lands at t = 1.
float BounceOut(float t) {
    constexpr float kHeight = 7.5625f;
    constexpr float kSpan = 2.75f;
    if (t < 1.0f / kSpan) return kHeight * t * t;
    if (t < 2.0f / kSpan) {
        t -= 1.5f / kSpan;
        return kHeight * t * t + 0.75f;
    }
    if (t < 2.5f / kSpan) {
        t -= 2.25f / kSpan;
        return kHeight * t * t + 0.9375f;
    }
    t -= 2.625f / kSpan;
    return kHeight * t * t + 0.984375f;
}

float BackIn(float t, float s) {
    return t * t * ((s + 1.0f) * t - s);
}

// A decaying sine that settles on 1 (out) or, mirrored, leaves 0 (in). The phase shift makes the
// wave pass through the end value exactly; an amplitude below 1 cannot do that, so it is raised to 1.
float ElasticOut(float t, float amplitude, float period) {
    const float shift = period / kTwoPi * std::asin(1.0f / amplitude);
    return amplitude * std::exp2(-10.0f * t) * std::sin((t - shift) * kTwoPi / period) + 1.0f;
}

}  // namespace

float EaseCurve(Ease ease, float t, float overshoot, float period) {
    if (!(t > 0.0f)) return 0.0f;  // also catches NaN
    if (t >= 1.0f) return ease == Ease::Shake ? 0.0f : 1.0f;
    const float back = kBackStrength * overshoot;
    const float amplitude = overshoot > 1.0f ? overshoot : 1.0f;
    const float wave = period > 0.0f                ? period
                       : ease == Ease::InOutElastic ? kInOutElasticPeriod
                                                    : kElasticPeriod;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return PowerIn(t, 2);
        case Ease::OutQuad:
            return PowerOut(t, 2);
        case Ease::InOutQuad:
            return PowerInOut(t, 2);
        case Ease::InCubic:
            return PowerIn(t, 3);
        case Ease::OutCubic:
            return PowerOut(t, 3);
        case Ease::InOutCubic:
            return PowerInOut(t, 3);
        case Ease::InQuart:
            return PowerIn(t, 4);
        case Ease::OutQuart:
            return PowerOut(t, 4);
        case Ease::InOutQuart:
            return PowerInOut(t, 4);
        case Ease::InQuint:
            return PowerIn(t, 5);
        case Ease::OutQuint:
            return PowerOut(t, 5);
        case Ease::InOutQuint:
            return PowerInOut(t, 5);
        case Ease::InSine:
            return 1.0f - std::cos(t * 0.5f * kPi);
        case Ease::OutSine:
            return std::sin(t * 0.5f * kPi);
        case Ease::InOutSine:
            return 0.5f * (1.0f - std::cos(kPi * t));
        case Ease::InExpo:
            return std::exp2(10.0f * (t - 1.0f));
        case Ease::OutExpo:
            return 1.0f - std::exp2(-10.0f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? 0.5f * std::exp2(20.0f * t - 10.0f)
                            : 1.0f - 0.5f * std::exp2(10.0f - 20.0f * t);
        case Ease::InCirc:
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc: {
            const float u = 2.0f * t;
            return t < 0.5f ? 0.5f * (1.0f - std::sqrt(1.0f - u * u))
                            : 0.5f * (1.0f + std::sqrt(1.0f - (u - 2.0f) * (u - 2.0f)));
        }
        case Ease::InBounce:
            return 1.0f - BounceOut(1.0f - t);
        case Ease::OutBounce:
            return BounceOut(t);
        case Ease::InOutBounce:
            return t < 0.5f ? 0.5f * (1.0f - BounceOut(1.0f - 2.0f * t))
                            : 0.5f * (1.0f + BounceOut(2.0f * t - 1.0f));
        case Ease::InBack:
            return BackIn(t, back);
        case Ease::OutBack:
            return 1.0f - BackIn(1.0f - t, back);
        case Ease::InOutBack: {
            const float s = back * kBackInOutScale;
            return t < 0.5f ? 0.5f * BackIn(2.0f * t, s) : 1.0f - 0.5f * BackIn(2.0f - 2.0f * t, s);
        }
        case Ease::InElastic:
            return 1.0f - ElasticOut(1.0f - t, amplitude, wave);
        case Ease::OutElastic:
            return ElasticOut(t, amplitude, wave);
        case Ease::InOutElastic:
            return t < 0.5f ? 0.5f * (1.0f - ElasticOut(1.0f - 2.0f * t, amplitude, wave))
                            : 0.5f * ElasticOut(2.0f * t - 1.0f, amplitude, wave) + 0.5f;
        case Ease::Shake:
            return std::sin(kTwoPi * t);
    }
    return t;
}

const char* EaseName(Ease ease) {
    static const char* const kNames[] = {
        "Linear",    "InQuad",     "OutQuad",      "InOutQuad",   "InCubic",   "OutCubic",   "InOutCubic",
        "InQuart",   "OutQuart",   "InOutQuart",   "InQuint",     "OutQuint",  "InOutQuint", "InSine",
        "OutSine",   "InOutSine",  "InExpo",       "OutExpo",     "InOutExpo", "InCirc",     "OutCirc",
        "InOutCirc", "InBounce",   "OutBounce",    "InOutBounce", "InBack",    "OutBack",    "InOutBack",
        "InElastic", "OutElastic", "InOutElastic", "Shake"};
    const auto index = static_cast<unsigned>(ease);
    return index < sizeof(kNames) / sizeof(kNames[0]) ? kNames[index] : "Unknown";
}

}  // namespace engine
