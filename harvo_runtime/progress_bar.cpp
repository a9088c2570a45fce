/*
 * Keeps the stored value and the drawn ratio apart: the value changes at once, while the picture
 * follows directly or through a tween. Both ways end in Draw, which records the ratio before the
 * derived bar paints it.
 */
#include "harvo_runtime/progress_bar.h"

#include <algorithm>

#include "core/tween_ext.h"
#include "platform/scene/object.h"

void ProgressData::currentValue(float value) {
    _value = Clamped(value);
}

// With a range of 10 to 50, r = 0.25 stores 20.
void ProgressData::ratio(float r) {
    _value = Clamped(min + (max - min) * std::clamp(r, 0.0f, 1.0f));
}

float ProgressData::RatioOf(float value) const {
    // An empty range would divide by zero below.
    if (min == max) return 0.0f;
    return std::clamp((value - min) / (max - min), 0.0f, 1.0f);
}

float ProgressData::Clamped(float value) const {
    // std::clamp is undefined for a reversed range; this keeps such a bar at its min.
    return std::max(min, std::min(value, max));
}

void ProgressBar::Awake() {
    Init();
}

void ProgressBar::Init() {
    if (hasInit.Try()) return;
    InitUI();
    // The range must be set before the value: the initial 0 to 0 range would clamp 0.5 to 0.
    data.min = 0.0f;
    data.max = 1.0f;
    SetProgress(0.5f);
}

void ProgressBar::SetMinMax(float a, float b) {
    data.min = a;
    data.max = b;
}

void ProgressBar::SetProgress(float input) {
    data._value = data.Clamped(input);
    mainTween.Cancel();
    Draw(data.ratio());
}

// value() returns the target from here on, even while the bar is still moving.
engine::TweenDescr ProgressBar::AnimateProgress(float input) {
    const float v = data.Clamped(input);
    data._value = v;
    return TweenExt::setTweenId(TweenExt::Tween(this, data.tweenRatio, data.RatioOf(v))
                                    .setEase(engine::Ease::OutCirc)
                                    .setOnUpdate(TweenExt::Bound(this, &ProgressBar::Draw))
                                    .setOnComplete(TweenExt::Bound(this, &ProgressBar::UpdateUIEnd)),
                                mainTween);
}

void ProgressBar::Draw(float ratio) {
    data.tweenRatio = ratio;
    UpdateUI(ratio);
}
