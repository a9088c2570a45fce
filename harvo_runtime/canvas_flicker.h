// CanvasFlicker: blinks a UI image's colour.
#pragma once

#include <glm/vec4.hpp>

#include "harvo_runtime/flicker.h"
#include "platform/scene/object.h"
#include "platform/ui/image.h"

class CanvasFlicker : public Flicker {
  public:
    engine::Ref<engine::Image> mainRenderer;
    /// The on colour.
    glm::vec4 toColor{1.0f, 1.0f, 1.0f, 1.0f};
    /// The off colour, kept by StoreState.
    glm::vec4 fromColor{0.0f};

    void StoreState() override { fromColor = mainRenderer->color; }
    void UpdateState() override { mainRenderer->color = stateOn ? toColor : fromColor; }
};
