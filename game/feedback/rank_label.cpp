/*
 * Runs two tweens side by side, one on the text's alpha and one on its local height, each under
 * its own id so Hide can cancel both. Start has to record startPos before the first Show.
 */
#include "game/feedback/rank_label.h"

#include "core/tween_ext.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/tween/ease.h"
#include "platform/ui/text_mesh.h"
#include "tween_ext/tween_ext_text.h"

namespace {
constexpr float kFadeSeconds = 0.2f;
constexpr float kRiseSeconds = 0.2f;
constexpr float kRiseBy = 2.0f;
}  // namespace

void RankLabel::Start() {
    startPos = textMesh->transform().localPosition();
}

void RankLabel::Show() {
    engine::TextMesh& text = *textMesh;
    text.color.a = 0.0f;
    TweenExt::setTweenId(
        TweenExtText::TweenAlpha(&text, 1.0f).setTime(kFadeSeconds).setEase(engine::Ease::Linear),
        alphaTween);
    // Without this reset a replay would begin where the last rise ended, 2 units higher.
    text.transform().SetLocalPosition(startPos);
    TweenExt::setTweenId(
        TweenExt::MoveLocalByY(&text.gameObject(), kRiseBy, kRiseSeconds).setEase(engine::Ease::OutCubic),
        moveYTween);
}

void RankLabel::Hide() {
    alphaTween.Cancel();
    moveYTween.Cancel();
    textMesh->color.a = 0.0f;
}
