// Colour helpers: RGBA floats in 0..1, conversion to and from hue/saturation/value, and gradients.
#pragma once

#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

/// Hue, saturation and value of an RGB colour, each in 0..1 (hue 0 is red).
glm::vec3 RGBToHSV(glm::vec4 rgba);
/// The opaque RGB colour of hue, saturation and value in 0..1.
glm::vec4 HSVToRGB(glm::vec3 hsv);

/// A colour ramp over 0..1: colour keys and alpha keys, each sorted by time.
struct Gradient {
    struct ColorKey {
        glm::vec3 color{1.0f};
        float time = 0.0f;
    };
    struct AlphaKey {
        float alpha = 1.0f;
        float time = 0.0f;
    };

    std::vector<ColorKey> colorKeys{{glm::vec3(1.0f), 0.0f}, {glm::vec3(1.0f), 1.0f}};
    std::vector<AlphaKey> alphaKeys{{1.0f, 0.0f}, {1.0f, 1.0f}};

    /// The colour at `time` (clamped to the keys), blended linearly between neighbouring keys.
    glm::vec4 Evaluate(float time) const;
    /// Replaces both key lists (each is sorted by time here).
    void SetKeys(std::vector<ColorKey> colors, std::vector<AlphaKey> alphas);
};

}  // namespace engine
