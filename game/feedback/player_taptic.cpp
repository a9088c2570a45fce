/*
 * Light forwards to the registered component, whose _Light drops a request while the cooldown runs
 * and otherwise restarts the cooldown before pulsing, so requests never queue up.
 */
#include "game/feedback/player_taptic.h"

#include "core/cool_down.h"
#include "platform/haptics/haptics.h"
#include "platform/scene/game_object.h"

engine::Ref<PlayerTaptic> PlayerTaptic::instance;

void PlayerTaptic::Light() {
    if (instance) instance->_Light();
}

void PlayerTaptic::_Light() {
    if (coolDown->inCD) return;
    coolDown->ResetCD();
    engine::Haptics::Pulse(engine::HapticStrength::Medium);
}

void PlayerTaptic::Awake() {
    if (instance && instance.Get() != this) engine::Destroy(*instance);
    instance = this;
}
