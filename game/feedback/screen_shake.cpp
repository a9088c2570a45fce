/*
 * The static shakes forward to whichever component woke last, and its authored sources emit the
 * impulse; Awake keeps that registration to one component.
 */
#include "game/feedback/screen_shake.h"

#include "platform/scene/game_object.h"

engine::Ref<ScreenShake> ScreenShake::instance;

void ScreenShake::LightShake() {
    if (instance) instance->_LightShake();
}

void ScreenShake::MediumShake() {
    if (instance) instance->_MediumShake();
}

void ScreenShake::HeavyShake() {
    if (instance) instance->_HeavyShake();
}

void ScreenShake::Awake() {
    if (instance && instance.Get() != this) engine::Destroy(*instance);
    instance = this;
}
