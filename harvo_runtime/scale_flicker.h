// ScaleFlicker: blinks a transform larger (or smaller) by a factor.
//
// Each blink multiplies the scale kept at its start, which is the off scale, so blinks never compound.
#pragma once

#include <glm/vec3.hpp>

#include "harvo_runtime/flicker.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"

class ScaleFlicker : public Flicker {
  public:
    engine::Ref<engine::Transform> mainRenderer;
    /// Factor on the local scale while on.
    float targetScale = 1.2f;
    /// The off scale, kept by StoreState.
    glm::vec3 orgScale{0.0f};

    void StoreState() override { orgScale = mainRenderer->localScale(); }
    void UpdateState() override { mainRenderer->SetLocalScale(stateOn ? orgScale * targetScale : orgScale); }
};
