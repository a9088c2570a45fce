/*
 * Settles both ends of a curve itself and leaves only the values between them to EaseShape, whose
 * formulas don't all land exactly there: InExpo would give 2^-10, about 0.001, at t = 0.
 */
#include "platform/tween/ease.h"

#include "platform/tween/ease_shapes.h"

namespace engine {

float EaseCurve(Ease ease, float t, float overshoot, float period) {
    if (!(t > 0.0f)) return 0.0f;  // also catches NaN
    if (t >= 1.0f) return ease == Ease::Shake ? 0.0f : 1.0f;
    return detail::EaseShape(ease, t, overshoot, period);
}

const char* EaseName(Ease ease) {
    // Indexed by the enum's value, so the order must match Ease exactly; a value past the last
    // name reads as Unknown.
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
