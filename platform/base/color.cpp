/*
 * Converts colours between RGB and hue/saturation/value, and evaluates gradients. Both conversions
 * split the hue circle into six equal sectors; alpha is dropped on the way to HSV and comes back
 * as 1. A gradient samples its colour keys and its alpha keys separately through one shared
 * helper, which relies on the time order that SetKeys establishes.
 */
#include "platform/base/color.h"

#include <algorithm>
#include <cmath>

namespace engine {

glm::vec3 RGBToHSV(glm::vec4 c) {
    const float maxC = std::max({c.r, c.g, c.b});
    const float minC = std::min({c.r, c.g, c.b});
    const float delta = maxC - minC;
    float hue = 0.0f;
    if (delta > 0.0f) {
        // Offsets 0, 2 and 4 set red, green and blue a third of the circle apart: pure blue gives
        // 4 + 0, then 4 / 6 = 0.667.
        if (maxC == c.r) {
            hue = (c.g - c.b) / delta;
        } else if (maxC == c.g) {
            hue = 2.0f + (c.b - c.r) / delta;
        } else {
            hue = 4.0f + (c.r - c.g) / delta;
        }
        hue /= 6.0f;
        // Hues between magenta and red come out negative: (1, 0, 0.5) gives -0.5 / 6 = -0.083,
        // which wraps to 0.917.
        if (hue < 0.0f) hue += 1.0f;
    }
    const float saturation = maxC > 0.0f ? delta / maxC : 0.0f;
    return {hue, saturation, maxC};
}

glm::vec4 HSVToRGB(glm::vec3 hsv) {
    const float h = (hsv.x - std::floor(hsv.x)) * 6.0f;
    const float s = std::clamp(hsv.y, 0.0f, 1.0f);
    const float v = hsv.z;
    // A tiny negative hue can round up to a full turn, making h exactly 6; the modulo returns it
    // to sector 0.
    const int sector = static_cast<int>(h) % 6;
    const float f = h - std::floor(h);
    const float p = v * (1.0f - s), q = v * (1.0f - s * f), t = v * (1.0f - s * (1.0f - f));
    switch (sector) {
        case 0:
            return {v, t, p, 1.0f};
        case 1:
            return {q, v, p, 1.0f};
        case 2:
            return {p, v, t, 1.0f};
        case 3:
            return {p, q, v, 1.0f};
        case 4:
            return {t, p, v, 1.0f};
        default:
            return {v, p, q, 1.0f};
    }
}

namespace {
template <class Key, class Value, class Get>
Value Sample(const std::vector<Key>& keys, float time, Get get, Value fallback) {
    if (keys.empty()) return fallback;
    if (time <= keys.front().time) return get(keys.front());
    for (size_t i = 1; i < keys.size(); ++i) {
        // Two keys sharing a time make a step: at that time the earlier key still ends its
        // segment, and just after it the later key starts the next.
        if (time <= keys[i].time) {
            const float span = keys[i].time - keys[i - 1].time;
            const float t = span > 0.0f ? (time - keys[i - 1].time) / span : 1.0f;
            return get(keys[i - 1]) + (get(keys[i]) - get(keys[i - 1])) * t;
        }
    }
    return get(keys.back());
}
}  // namespace

glm::vec4 Gradient::Evaluate(float time) const {
    const glm::vec3 rgb = Sample(
        colorKeys, time, [](const ColorKey& k) { return k.color; }, glm::vec3(1.0f));
    const float a = Sample(
        alphaKeys, time, [](const AlphaKey& k) { return k.alpha; }, 1.0f);
    return {rgb, a};
}

void Gradient::SetKeys(std::vector<ColorKey> colors, std::vector<AlphaKey> alphas) {
    // Stability matters for keys with equal times: the caller's order decides which side of the
    // step each one colours.
    std::stable_sort(colors.begin(), colors.end(), [](auto& a, auto& b) { return a.time < b.time; });
    std::stable_sort(alphas.begin(), alphas.end(), [](auto& a, auto& b) { return a.time < b.time; });
    colorKeys = std::move(colors);
    alphaKeys = std::move(alphas);
}

}  // namespace engine
