#include "game/feedback/rank_label.h"

#include "core/tween_ext.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/tween/ease.h"
#include "platform/ui/text_mesh.h"

namespace {
constexpr float kFadeSeconds = 0.2f;
constexpr float kRiseSeconds = 0.2f;
constexpr float kRiseBy = 2.0f;
}  // namespace

void RankLabel::Start() {
    startPos = textMesh->transform().localPosition;
}

void RankLabel::Show() {
    engine::TextMesh& text = *textMesh;
    text.color.a = 0.0f;
    const engine::Ref<engine::TextMesh> held(&text);
    TweenExt::setTweenId(TweenExt::Tween(&text, 0.0f, 1.0f)
                             .setTime(kFadeSeconds)
                             .setEase(engine::Ease::Linear)
                             .setOnUpdate([held](float alpha) {
                                 if (held) held->color.a = alpha;
                             }),
                         alphaTween);
    text.transform().localPosition = startPos;
    TweenExt::setTweenId(
        TweenExt::MoveLocalByY(&text.gameObject(), kRiseBy, kRiseSeconds).setEase(engine::Ease::OutCubic),
        moveYTween);
}
