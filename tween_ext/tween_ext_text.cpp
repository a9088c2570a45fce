/*
 * Builds colour and alpha tweens for canvas and world text through shared templates, so both label
 * types behave alike. A call checks its pointer, passes the label's current colour as the start,
 * and returns a descriptor whose update callback writes the colour back. Alpha tweens are colour
 * tweens with a changed target alpha.
 */
#include "tween_ext/tween_ext_text.h"

#include "core/tween_ext.h"
#include "platform/scene/game_object.h"
#include "platform/tween/tweens.h"
#include "platform/ui/text.h"
#include "platform/ui/text_mesh.h"
#include "tween_ext/tween_ext_forms.h"

using engine::TweenDescr;

namespace {

constexpr const char* kFamily = "TweenExtText";

template <class Label>
TweenDescr LabelColor(Label& label, glm::vec4 to) {
    const engine::Ref<Label> held(&label);
    return engine::Tweens::Color(&label.gameObject(), label.color, to, tween_forms::kValueTweenSeconds)
        .setOnUpdateColor([held](glm::vec4 color) {
            // The label may be gone before an update arrives, so a null from held skips the write.
            if (Label* t = held.Get()) t->color = color;
        });
}

template <class Label>
TweenDescr LabelAlpha(Label* label, float to) {
    Label& target = tween_forms::Need(label, kFamily, "TweenAlpha");
    return LabelColor(target, tween_forms::WithAlpha(target.color, to));
}

}  // namespace

TweenDescr TweenExtText::TweenColor(engine::Text* label, glm::vec4 to) {
    return LabelColor(tween_forms::Need(label, kFamily, "TweenColor"), to);
}

TweenDescr TweenExtText::TweenAlpha(engine::Text* label, float to) {
    return LabelAlpha(label, to);
}

TweenDescr TweenExtText::TweenAlpha(engine::Text* label, glm::vec2 range) {
    // Range (0.2, 1) first builds a tween to 1, then sets its starting alpha to 0.2.
    return TweenExt::setFromAlpha(TweenAlpha(label, range.y), range.x);
}

TweenDescr TweenExtText::TweenColor(engine::TextMesh* label, glm::vec4 to) {
    return LabelColor(tween_forms::Need(label, kFamily, "TweenColor"), to);
}

TweenDescr TweenExtText::TweenAlpha(engine::TextMesh* label, float to) {
    return LabelAlpha(label, to);
}

TweenDescr TweenExtText::TweenAlpha(engine::TextMesh* label, glm::vec2 range) {
    return TweenExt::setFromAlpha(TweenAlpha(label, range.y), range.x);
}
