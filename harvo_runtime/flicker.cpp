/*
 * Runs a blink on two timers started together: one flips the look, the other reports completion.
 * Both are cancelled by Reset.
 */
#include "harvo_runtime/flicker.h"

#include "core/tween_ext.h"
#include "platform/scene/object.h"

void Flicker::Start() {
    Store();
}

void Flicker::Blink() {
    if (resetWhenStart) {
        Reset();
    } else if (flickerTween.isTweening()) {
        return;
    }
    // This has to follow the Reset above: storing in the middle of a blink could keep the on look
    // as the off look.
    Store();

    // With times 2 there are 3 repeats, plus the flip from the start callback: on, off, on, off.
    engine::TweenDescr phases = TweenExt::Every(this, duration, &Flicker::Flip);
    if (ignoreTimeScale) phases.setIgnoreTimeScale(true);
    phases.setRepeat(flickerTimes()).setOnStart(TweenExt::Bound(this, &Flicker::Flip));
    TweenExt::setTweenId(phases, flickerTween);

    // Game time, always: a paused game holds the completion back.
    TweenExt::setTweenId(
        TweenExt::After(this, duration * static_cast<float>(flickerTimes()), &Flicker::CallOnComplete),
        delayTween);
}

void Flicker::Reset() {
    flickerTween.Cancel();
    delayTween.Cancel();
    if (!stored) Store();
    stateOn = false;
    UpdateState();
    if (callback) callback();
}

void Flicker::Store() {
    StoreState();
    stored = true;
}

void Flicker::Flip() {
    stateOn = !stateOn;
    UpdateState();
}

void Flicker::CallOnComplete() {
    if (callback) callback();
}
