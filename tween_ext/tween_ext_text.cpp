#include "tween_ext/tween_ext_text.h"

#include "core/tween_ext.h"
#include "platform/scene/game_object.h"
#include "platform/tween/tweens.h"
#include "platform/ui/text.h"
#include "tween_ext/tween_ext_forms.h"

using engine::TweenDescr;

namespace {

constexpr const char* kFamily = "TweenExtText";

TweenDescr LabelColor(engine::Text& label, glm::vec4 to) {
    const engine::Ref<engine::Text> held(&label);
    return engine::Tweens::Color(&label.gameObject(), label.color, to, tween_forms::kValueTweenSeconds)
        .setOnUpdateColor([held](glm::vec4 color) {
            if (engine::Text* t = held.Get()) t->color = color;
        });
}

}  // namespace

TweenDescr TweenExtText::TweenColor(engine::Text* label, glm::vec4 to) {
    return LabelColor(tween_forms::Need(label, kFamily, "TweenColor"), to);
}

TweenDescr TweenExtText::TweenAlpha(engine::Text* label, float to) {
    engine::Text& target = tween_forms::Need(label, kFamily, "TweenAlpha");
    return LabelColor(target, tween_forms::WithAlpha(target.color, to));
}

TweenDescr TweenExtText::TweenAlpha(engine::Text* label, glm::vec2 range) {
    return TweenExt::setFromAlpha(TweenAlpha(label, range.y), range.x);
}
