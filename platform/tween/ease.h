// Ease curves: how a tween's progress through its time (0..1) maps onto its value (0 = from, 1 = to).
#pragma once

#include <cstdint>

namespace engine {

/// The shape a tween follows between its from and to values.
///
/// In-curves start slow, out-curves end slow, in-out curves do both. Back and elastic curves leave
/// 0..1 on the way (they overshoot), bounce stays inside it. Shake is a wobble that starts and ends at 0.
enum class Ease : uint8_t {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBounce,
    OutBounce,
    InOutBounce,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    /// One full wobble per period: 0 at the start, +1 at a quarter, -1 at three quarters, 0 at the end,
    /// so a tween with it swings out to one side of its from value, across to the other and back to rest.
    Shake,
};

/// Default overshoot: the classic back curve (about 10% past the end) and an elastic swing of full height.
inline constexpr float kDefaultOvershoot = 1.0f;
/// The elastic wave length of the in and out curves, as a fraction of the tween's duration.
inline constexpr float kElasticPeriod = 0.3f;
/// The in-out curve's, as a fraction of the duration of each half (the classic equation's 0.3 × 1.5).
inline constexpr float kInOutElasticPeriod = 0.45f;
/// A period of 0 (or less) means the curve's own: kElasticPeriod, or kInOutElasticPeriod for in-out.
inline constexpr float kDefaultPeriod = 0.0f;

/// The eased progress at `t`, which is clamped to 0..1.
///
/// Every curve but Shake gives exactly 0 at t = 0 and exactly 1 at t = 1; Shake gives 0 at both.
/// `overshoot` multiplies the back curves' bulge and sets the elastic amplitude (values below 1 count as 1);
/// `period` is the elastic wave length: a fraction of the duration for the in and out curves, of each
/// half's duration for in-out (each half is one out curve, squeezed into half the time); 0 or less is
/// the curve's own (see kDefaultPeriod).
float EaseCurve(Ease ease, float t, float overshoot = kDefaultOvershoot, float period = kDefaultPeriod);

/// A readable name of the curve for log lines ("OutBack").
const char* EaseName(Ease ease);

}  // namespace engine
