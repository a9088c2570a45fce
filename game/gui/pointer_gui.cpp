/*
 * Turns the state of the first mouse button into a small animation cycle: press, hold, release,
 * delayed hide. Update picks the step each frame, and the steps start tweens on the fingertip and
 * the ring. The tween ids are shared between steps, so a new press takes over from a lift, ring
 * fade or pending hide left by the last one.
 */
#include "game/gui/pointer_gui.h"

#include "core/tween_ext.h"
#include "platform/input/input.h"
#include "platform/scene/transform.h"
#include "platform/time/time.h"
#include "platform/tween/smoothing.h"
#include "platform/tween/tweens.h"
#include "tween_ext/tween_ext_procedural_image.h"

using engine::Ease;

namespace {

glm::vec3 PointerPosition() {
    return glm::vec3(engine::Input::mousePosition(), 0.0f);
}

}  // namespace

// Has to be read before the first press moves the fingertip, since Release sends it back to this
// position.
void PointerGUI::Start() {
    fingerFaceLocalPos = fingerFace->transform().localPosition();
}

// One step at most runs per frame. The press is tested before the hold, so on that frame the
// overlay jumps to the touch instead of gliding there.
void PointerGUI::Update() {
    if (engine::Input::GetMouseButtonDown(0))
        Press();
    else if (engine::Input::GetMouseButton(0))
        Hold();
    else if (engine::Input::GetMouseButtonUp(0))
        Release();
}

void PointerGUI::Press() {
    transform().SetPosition(PointerPosition());
    RingBurst();
    Show();
    TweenExt::setTweenId(
        engine::Tweens::MoveLocal(&fingerFace->transform(), fingerShadow->transform().localPosition(),
                                  clickDownDuration)
            .setEase(Ease::OutCubic),
        clickTween)
        .ApplyNow();
}

void PointerGUI::Hold() {
    transform().SetPosition(engine::SmoothDamp(transform().position(), PointerPosition(), mouseVelocity,
                                               moveSmoothTime, engine::kNoSpeedLimit,
                                               engine::Time::deltaTime()));
}

// Counted from the release, the overlay hides after 0.06 + 0.2 + 0.6 = 0.86 seconds: the wait, the
// lift, then the delay started by ScheduleHide. Press and lift share clickTween, so the two do not
// pull the fingertip in different directions.
void PointerGUI::Release() {
    // The lift moves the fingertip's object; its completion still calls back only while this lives.
    TweenExt::setTweenId(engine::Tweens::MoveLocal(&fingerFace->transform(), fingerFaceLocalPos, kLiftSeconds)
                             .setEase(Ease::OutQuint)
                             .setDelay(clickDownDuration)
                             .setOnComplete(TweenExt::Bound(this, &PointerGUI::ScheduleHide)),
                         clickTween);
    RingFade();
}

// Stroke and fall-off run from 0 to 0.1 seconds, and the colour follows from 0.1 to 0.2.
void PointerGUI::RingBurst() {
    // The colour waits: until it starts, the ring keeps the colour it had.
    TweenExt::setTweenId(TweenExtProceduralImage::TweenColor(clickGrowImage.Get(), growMid)
                             .setFromColor(growStart)
                             .setTime(kBurstSeconds)
                             .setDelay(kBurstSeconds),
                         clickGrowColorTween);
    // The start value is given explicitly so that a quick second press does not begin from a
    // half-finished ring. With the default widths the stroke goes from 75 to 5 and passes 40
    // halfway.
    TweenExt::startFrom(
        TweenExt::setTweenId(TweenExtProceduralImage::TweenStroke(clickGrowImage.Get(), growStrokeMid)
                                 .setTime(kBurstSeconds)
                                 .setEase(Ease::Linear),
                             clickGrowStrokeTween),
        growStrokeStart);
    TweenExt::startFrom(
        TweenExt::setTweenId(TweenExtProceduralImage::TweenFallOff(clickGrowImage.Get(), growFallOffEnd)
                                 .setTime(kBurstSeconds)
                                 .setEase(Ease::Linear),
                             clickGrowFallOffTween),
        growFallOffStart);
}

void PointerGUI::RingFade() {
    TweenExt::startFrom(
        TweenExt::setTweenId(
            TweenExtProceduralImage::TweenColor(clickGrowImage.Get(), growEnd).setTime(kFadeColorSeconds),
            clickGrowColorTween),
        growMid);
    // Unlike the colour, the stroke gets no start value, so a release in the middle of the burst
    // thins the ring from the width it has then.
    TweenExt::setTweenId(
        TweenExtProceduralImage::TweenStroke(clickGrowImage.Get(), growStrokeEnd).setTime(kFadeStrokeSeconds),
        clickGrowStrokeTween);
}

void PointerGUI::Show() {
    // A hide still pending from the previous release would otherwise switch the objects off in the
    // middle of this press.
    delayDispearTween.Cancel();
    clickGrow->SetActive(true);
    fingerFace->SetActive(true);
    fingerShadow->SetActive(true);
}

void PointerGUI::ScheduleHide() {
    TweenExt::setTweenId(TweenExt::After(this, kHideDelay, &PointerGUI::Hide), delayDispearTween);
}

void PointerGUI::Hide() {
    delayDispearTween.Cancel();
    clickGrow->SetActive(false);
    fingerFace->SetActive(false);
    fingerShadow->SetActive(false);
}
