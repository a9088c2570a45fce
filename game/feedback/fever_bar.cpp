#include "game/feedback/fever_bar.h"

#include "core/tween_ext.h"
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
    // The listener lives as long as the object; this component may be replaced before that.
    const engine::Ref<FeverBar> self(this);
    TweenExt::Add(this, EnterFever, [self] {
        if (self) self->OnEnterFever();
    });
}

void FeverBar::Start() {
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
    const engine::Ref<FeverBar> self(this);
    TweenExt::setTweenId(TweenExtProceduralImage::TweenFill(fillBar.Get(), 0.0f)
                             .setTime(cdTime)
                             .setEase(engine::Ease::Linear)
                             .setOnComplete([self] {
                                 if (self) self->FillTweenEnd();
                             }),
                         cdTween);
}

void FeverBar::FillTweenEnd() {
    feverBarFlicker->Reset();
    hasFever = false;
}
