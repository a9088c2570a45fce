/*
 * Animates an image's colour, alpha and fill by giving the tween library start and end values and
 * applying updates through a callback. Colour and alpha share one helper that starts from the
 * current colour; fill takes both ends from the caller. Callbacks do nothing once the image no
 * longer resolves.
 */
#include "tween_ext/tween_ext_ui.h"

#include "core/tween_ext.h"
#include "platform/scene/game_object.h"
#include "platform/tween/tweens.h"
#include "platform/ui/image.h"
#include "tween_ext/tween_ext_forms.h"

using engine::TweenDescr;

namespace {

constexpr const char* kFamily = "TweenExtUI";

TweenDescr ImageColor(engine::Image& image, glm::vec4 to) {
    const engine::Ref<engine::Image> held(&image);
    return engine::Tweens::Color(&image.gameObject(), image.color, to, tween_forms::kValueTweenSeconds)
        .setOnUpdateColor([held](glm::vec4 color) {
            if (engine::Image* i = held.Get()) i->color = color;
        });
}

}  // namespace

TweenDescr TweenExtUI::TweenColor(engine::Image* image, glm::vec4 to) {
    return ImageColor(tween_forms::Need(image, kFamily, "TweenColor"), to);
}

TweenDescr TweenExtUI::TweenAlpha(engine::Image* image, float to) {
    engine::Image& target = tween_forms::Need(image, kFamily, "TweenAlpha");
    // Updates assign all four channels, so RGB changes made elsewhere during an alpha tween are
    // overwritten.
    return ImageColor(target, tween_forms::WithAlpha(target.color, to));
}

TweenDescr TweenExtUI::TweenAlpha(engine::Image* image, glm::vec2 range) {
    return TweenExt::setFromAlpha(TweenAlpha(image, range.y), range.x);
}

TweenDescr TweenExtUI::TweenFill(engine::Image* image, glm::vec2 range) {
    engine::Image& target = tween_forms::Need(image, kFamily, "TweenFill");
    const engine::Ref<engine::Image> held(&target);
    return engine::Tweens::Value(&target.gameObject(), range.x, range.y, tween_forms::kValueTweenSeconds)
        .setOnUpdate([held](float value) {
            // The image does the clamping: with range (0, 2) it is already full when value reaches
            // 1.
            if (engine::Image* i = held.Get()) i->SetFillAmount(value);
        });
}
