// The ease curves' formulas between their ends, inline so that the tween update can evaluate the curve
// of every eased tween on every frame without a call. Internal to platform/tween: everything else
// calls EaseCurve (ease.h), which handles the ends and then asks EaseShape.
#pragma once

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/tween/ease.h"

namespace engine::detail {

inline constexpr float kPi = glm::pi<float>();
inline constexpr float kTwoPi = 2.0f * kPi;
// The back curve's bulge for overshoot 1: the value that makes the in-curve dip 10% below 0.
inline constexpr float kBackStrength = 1.70158f;
// In-out back covers each half in half the time; this keeps its bulge near the in/out curves' height.
inline constexpr float kBackInOutScale = 1.525f;

// The power curves, t^N and its mirrors, one multiplication after another.
template <int N>
float PowerIn(float t) {
    float r = t;
    for (int i = 1; i < N; ++i)
        r *= t;
    return r;
}
template <int N>
float PowerOut(float t) {
    return 1.0f - PowerIn<N>(1.0f - t);
}
template <int N>
float PowerInOut(float t) {
    return t < 0.5f ? 0.5f * PowerIn<N>(2.0f * t) : 1.0f - 0.5f * PowerIn<N>(2.0f - 2.0f * t);
}

// Four shrinking parabolic hops, touching 1 at the end of each; the last one lands at t = 1.
inline float BounceOut(float t) {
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

inline float BackIn(float t, float s) {
    return t * t * ((s + 1.0f) * t - s);
}

// A decaying sine that settles on 1 (out) or, mirrored, leaves 0 (in). The phase shift makes the
// wave pass through the end value exactly; an amplitude below 1 cannot do that, so it is raised to 1.
inline float ElasticOut(float t, float amplitude, float period) {
    const float shift = period / kTwoPi * std::asin(1.0f / amplitude);
    return amplitude * std::exp2(-10.0f * t) * std::sin((t - shift) * kTwoPi / period) + 1.0f;
}

/// The curve at 0 < t < 1; `overshoot` and `period` as EaseCurve takes them.
[[gnu::always_inline]] inline float EaseShape(Ease ease, float t, float overshoot, float period) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return PowerIn<2>(t);
        case Ease::OutQuad:
            return PowerOut<2>(t);
        case Ease::InOutQuad:
            return PowerInOut<2>(t);
        case Ease::InCubic:
            return PowerIn<3>(t);
        case Ease::OutCubic:
            return PowerOut<3>(t);
        case Ease::InOutCubic:
            return PowerInOut<3>(t);
        case Ease::InQuart:
            return PowerIn<4>(t);
        case Ease::OutQuart:
            return PowerOut<4>(t);
        case Ease::InOutQuart:
            return PowerInOut<4>(t);
        case Ease::InQuint:
            return PowerIn<5>(t);
        case Ease::OutQuint:
            return PowerOut<5>(t);
        case Ease::InOutQuint:
            return PowerInOut<5>(t);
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
            return BackIn(t, kBackStrength * overshoot);
        case Ease::OutBack:
            return 1.0f - BackIn(1.0f - t, kBackStrength * overshoot);
        case Ease::InOutBack: {
            const float s = kBackStrength * overshoot * kBackInOutScale;
            return t < 0.5f ? 0.5f * BackIn(2.0f * t, s) : 1.0f - 0.5f * BackIn(2.0f - 2.0f * t, s);
        }
        case Ease::InElastic:
        case Ease::OutElastic:
        case Ease::InOutElastic: {
            const float amplitude = overshoot > 1.0f ? overshoot : 1.0f;
            const float wave = period > 0.0f                ? period
                               : ease == Ease::InOutElastic ? kInOutElasticPeriod
                                                            : kElasticPeriod;
            if (ease == Ease::InElastic) return 1.0f - ElasticOut(1.0f - t, amplitude, wave);
            if (ease == Ease::OutElastic) return ElasticOut(t, amplitude, wave);
            return t < 0.5f ? 0.5f * (1.0f - ElasticOut(1.0f - 2.0f * t, amplitude, wave))
                            : 0.5f * ElasticOut(2.0f * t - 1.0f, amplitude, wave) + 0.5f;
        }
        case Ease::Shake:
            return std::sin(kTwoPi * t);
    }
    return t;
}

}  // namespace engine::detail
