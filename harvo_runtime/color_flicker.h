// ColorFlicker: blinks a renderer's colour, alpha or emission.
//
// It works on the renderer's own material instance (made on first use), never on the shared
// material asset, through "_BaseColor" (Color and Alpha) or "_EmissionColor" (Emission).
#pragma once

#include <cstdint>
#include <string_view>

#include <glm/vec4.hpp>

#include "harvo_runtime/flicker.h"
#include "platform/render/renderer.h"
#include "platform/scene/object.h"

/// What a ColorFlicker blinks. Any other value makes it do nothing.
enum class ColorFlickerType : int32_t {
    Color = 0,     ///< "_BaseColor" to toColor
    Alpha = 1,     ///< "_BaseColor" to its own colour with alpha toAlpha
    Emission = 2,  ///< "_EmissionColor" to toEmissionColor
};

class ColorFlicker : public Flicker {
  public:
    static constexpr std::string_view BASE = "_BaseColor";
    static constexpr std::string_view EMISSION = "_EmissionColor";

    engine::Ref<engine::Renderer> mainRenderer;
    ColorFlickerType type = ColorFlickerType::Color;
    /// The on colour of the Color type (for Alpha it is worked out when the off look is kept).
    glm::vec4 toColor{1.0f, 1.0f, 1.0f, 1.0f};
    /// The on alpha of the Alpha type, 0..1.
    float toAlpha = 0.0f;
    /// The on emission of the Emission type (brighter than 1 glows).
    glm::vec4 toEmissionColor{2.0f, 2.0f, 2.0f, 2.0f};
    /// The off look, kept by StoreState.
    glm::vec4 fromColor{0.0f};

    bool isColorType() const { return type == ColorFlickerType::Color; }
    bool isAlphaType() const { return type == ColorFlickerType::Alpha; }
    bool isEmissionType() const { return type == ColorFlickerType::Emission; }

    /// Takes toEmissionColor from the renderer's shared material (an authoring command). Once the
    /// flicker has made its own instance, that instance is what the renderer shares.
    void ResetEmission();

    void StoreState() override;
    void UpdateState() override;
};
