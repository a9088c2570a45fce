/*
 * Fills an image as cuts come in, raises a shared flag when it is full, and drains it once fever
 * begins. Add leads through _Add to CheckFever and BlinkFever; the EnterFever event runs
 * OnEnterFever, whose tween ends in FillTweenEnd. hasFever links the two halves: while it is set,
 * additions are dropped, so a full bar starts its blink once and cuts do not disturb the drain.
 */
#include "game/feedback/fever_bar.h"

#include "core/tween_ext.h"
#include "platform/base/process_reset.h"
#include "platform/tween/ease.h"
#include "tween_ext/tween_ext_procedural_image.h"

engine::Ref<FeverBar> FeverBar::instance;
bool FeverBar::hasFever = false;

void FeverBar::Add(float amount) {
    if (instance) instance->_Add(amount);
}

void FeverBar::Awake() {
    if (instance && instance.Get() != this) engine::Destroy(*instance);
    instance = this;
    TweenExt::Add(this, EnterFever, &FeverBar::OnEnterFever);
}

void FeverBar::Start() {
    // The flag is static and outlives a bar, so a new bar clears it along with the fill.
    hasFever = false;
    fillBar->SetFillAmount(0.0f);
}

void FeverBar::OnDestroy() {
    cdTween.Cancel();
}

void FeverBar::_Add(float amount) {
    if (hasFever) return;
    fillBar->SetFillAmount(fillBar->fillAmount() + amount);
    CheckFever();
}

void FeverBar::CheckFever() {
    if (fillBar->fillAmount() >= 1.0f) {
        hasFever = true;
        BlinkFever();
    }
}

void FeverBar::BlinkFever() {
    feverBarFlicker->Blink();
    releaseText->SetActive(true);
}

void FeverBar::OnEnterFever() {
    releaseText->SetActive(false);
    // The drain belongs to the bar's image; its completion still calls back only while this lives.
    TweenExt::setTweenId(TweenExtProceduralImage::TweenFill(fillBar.Get(), 0.0f)
                             .setTime(cdTime)
                             .setEase(engine::Ease::Linear)
                             .setOnComplete(TweenExt::Bound(this, &FeverBar::FillTweenEnd)),
                         cdTween);
}

void FeverBar::FillTweenEnd() {
    feverBarFlicker->Reset();
    hasFever = false;
}

namespace {
// A run never starts in the fever an earlier one ended in.
[[maybe_unused]] const bool kResetsFever =
    engine::AddProcessReset("fever", [] { FeverBar::hasFever = false; });
}  // namespace
