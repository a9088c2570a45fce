/*
 * Supplies the looks that the Flicker clock switches between: StoreState reads the off look from
 * the material, and UpdateState writes the on or off look back according to stateOn. StoreState
 * has to come first, since fromColor is otherwise only its default.
 */
#include "harvo_runtime/color_flicker.h"

#include <memory>

#include "platform/render/material.h"

void ColorFlicker::ResetEmission() {
    toEmissionColor = mainRenderer->sharedMaterial()->GetColor(EMISSION);
}

void ColorFlicker::StoreState() {
    switch (type) {
        case ColorFlickerType::Color:
            fromColor = mainRenderer->material()->GetColor(BASE);
            break;
        case ColorFlickerType::Alpha: {
            const glm::vec4 c = mainRenderer->material()->GetColor(BASE);
            fromColor = c;
            // Only the alpha differs from the off look, so an authored toColor is overwritten here
            // and UpdateState can treat Alpha just like Color.
            toColor = glm::vec4(c.r, c.g, c.b, toAlpha);
            break;
        }
        case ColorFlickerType::Emission:
            fromColor = mainRenderer->material()->GetColor(EMISSION);
            break;
        default:
            break;
    }
}

void ColorFlicker::UpdateState() {
    switch (type) {
        case ColorFlickerType::Color:
        case ColorFlickerType::Alpha:
            mainRenderer->material()->SetColor(BASE, stateOn ? toColor : fromColor);
            break;
        case ColorFlickerType::Emission:
            mainRenderer->material()->SetColor(EMISSION, stateOn ? toEmissionColor : fromColor);
            break;
        default:
            break;
    }
}
