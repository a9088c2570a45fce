/*
 * Hands out the current pitch, then steps it for the next play and rearms the timer that resets
 * it.
 */
#include "harvo_runtime/rising_pitch.h"

#include "core/tween_ext.h"
#include "harvo_runtime/game_util.h"

void RisingPitch::Start() {
    pitch = pitchRange.x;
}

float RisingPitch::newPitch() {
    // Saved before the step, so the first play gets pitchRange.x.
    const float current = pitch;
    TweenExt::setTweenId(TweenExt::After(this, resetDelay, &RisingPitch::ResetPitch).setIgnoreTimeScale(true),
                         pitchRecoverTween);
    pitch = GameUtil::Clamp(pitchRange, pitch + increasement);
    return current;
}

void RisingPitch::ResetPitch() {
    pitch = pitchRange.x;
}
