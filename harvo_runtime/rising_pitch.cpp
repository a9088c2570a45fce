#include "harvo_runtime/rising_pitch.h"

#include "core/tween_ext.h"
#include "harvo_runtime/game_util.h"

void RisingPitch::Start() {
    pitch = pitchRange.x;
}

float RisingPitch::newPitch() {
    const float current = pitch;
    // The timer may outlive this component on its object; it must then do nothing.
    const engine::Ref<RisingPitch> self(this);
    TweenExt::setTweenId(TweenExt::After(this, resetDelay,
                                         [self] {
                                             if (self) self->ResetPitch();
                                         })
                             .setIgnoreTimeScale(true),
                         pitchRecoverTween);
    pitch = GameUtil::Clamp(pitchRange, pitch + increasement);
    return current;
}

void RisingPitch::ResetPitch() {
    pitch = pitchRange.x;
}
