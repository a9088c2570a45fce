/*
 * Runs the endless hand stroke of the start panel and copies one instruction into two labels on
 * request.
 */
#include "game/gui/start_panel.h"

#include "core/tween_ext.h"
#include "platform/tween/ease.h"
#include "platform/tween/tweens.h"

namespace OrvikGUI {

void StartPanel::SetText() {
    text1->text = text;
    text2->text = text;
}

void StartPanel::OnEnable() {
    TweenExt::setTweenId(engine::Tweens::Move(hand, handEndPos->position(), moveDuration)
                             .setEase(engine::Ease::OutSine)
                             .setRepeat(-1),
                         handTween);
}

// The stroke repeats without end and moves another object's transform, so it is stopped here
// together with its owner.
void StartPanel::OnDestroy() {
    handTween.Cancel();
}

}  // namespace OrvikGUI
