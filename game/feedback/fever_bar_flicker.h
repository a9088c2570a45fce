// FeverBarFlicker: the blink of the full fever bar. While on, the bar image takes `color` and the
// flicker's own object grows by `scaleBy`; while off both return to the look kept at the blink's start.
#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "harvo_runtime/flicker.h"
#include "platform/scene/object.h"
#include "platform/ui/procedural_image.h"

class FeverBarFlicker : public Flicker {
  public:
    /// The image that changes colour.
    engine::Ref<engine::ProceduralImage> mPImage;
    /// Colour while on.
    glm::vec4 color{0.0f, 0.0f, 0.0f, 0.0f};
    /// Factor on this object's local scale while on.
    float scaleBy = 1.2f;

    /// The off look.
    glm::vec3 orgScale{0.0f};
    glm::vec4 orgColor{0.0f};

    void StoreState() override;
    void UpdateState() override;
};
