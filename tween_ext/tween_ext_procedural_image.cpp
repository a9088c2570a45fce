#include "tween_ext/tween_ext_procedural_image.h"

#include <string>

#include "platform/base/errors.h"
#include "platform/scene/game_object.h"
#include "platform/scene/object.h"
#include "platform/tween/tweens.h"
#include "platform/ui/procedural_image.h"

namespace {

// Members built on the library's own value tween last a second until the caller says otherwise.
constexpr float kValueTweenSeconds = 1.0f;

engine::ProceduralImage& Need(engine::ProceduralImage* image, const char* operation) {
    if (image == nullptr)
        throw engine::NullReferenceError(std::string("TweenExtProceduralImage.") + operation +
                                         ": the image is missing; pass the procedural image to animate");
    return *image;
}

}  // namespace

engine::TweenDescr TweenExtProceduralImage::TweenFill(engine::ProceduralImage* image, float to) {
    engine::ProceduralImage& target = Need(image, "TweenFill");
    const engine::Ref<engine::ProceduralImage> held(&target);
    return engine::Tweens::Value(&target.gameObject(), target.fillAmount(), to, kValueTweenSeconds)
        .setOnUpdate([held](float value) {
            if (held) held->SetFillAmount(value);
        });
}
