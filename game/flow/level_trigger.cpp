/*
 * Routes three kinds of moment into Fire, which alone applies the once rule.
 */
#include "game/flow/level_trigger.h"

#include <cmath>

#include "core/tween_ext.h"
#include "game/knife/player_movement.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"

void LevelTrigger::Awake() {
    if (when != TriggerWhen::Event) return;
    // The listener tests its Ref, so an event that outlasts the trigger does nothing.
    TweenExt::Add(this, event, [self = engine::Ref<LevelTrigger>(this)] {
        if (self) self->Fire();
    });
}

void LevelTrigger::Start() {
    if (when == TriggerWhen::Start) Fire();
    if (when == TriggerWhen::PlayerNear)
        if (auto* movement = engine::World::Current().FindObjectOfType<PlayerMovement>())
            player = &movement->transform();
}

void LevelTrigger::Update() {
    if (when != TriggerWhen::PlayerNear || !player) return;
    const bool inRange = std::abs(transform().position().z - player->position().z) <= distance;
    // Only the step into range fires: at distance 12, gaps of 13, 11 and 5 fire once, at 11.
    if (inRange && !near) Fire();
    near = inRange;
}

void LevelTrigger::Fire() {
    if (once && fired) return;
    // Set before the calls run, so a call that leads back into Fire cannot repeat a once trigger.
    fired = true;
    actions.Invoke();
}
