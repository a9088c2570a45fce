/*
 * Runs a cooldown as one delayed call to Cancel, which serves both timer expiry and callers.
 */
#include "core/cool_down.h"

#include "core/tween_ext.h"

void CoolDown::ResetCD() {
    inCD = true;
    engine::TweenDescr timer = TweenExt::After(this, duration, &CoolDown::Cancel);
    if (unscaleTime) timer.setIgnoreTimeScale(true);
    TweenExt::setTweenId(timer, cdTween);
}

void CoolDown::Cancel() {
    cdTween.Cancel();
    inCD = false;
}
