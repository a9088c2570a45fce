#include "game/flow/level_info.h"

#include "game/knife/player_movement.h"
#include "platform/scene/world.h"

engine::Ref<LevelInfo> LevelInfo::current;

int LevelInfo::CurrentNumber() {
    return current ? current->number : 0;
}

void LevelInfo::Awake() {
    current = this;
}

void LevelInfo::Start() {
    if (normalSpeed <= 0.0f && feverSpeed <= 0.0f) return;
    // The player's movement wakes with the first touch, after this: it takes these as it starts.
    if (auto* movement = engine::World::Current().FindObjectOfType<PlayerMovement>()) {
        if (normalSpeed > 0.0f) movement->normalSpeed = movement->speed = normalSpeed;
        if (feverSpeed > 0.0f) movement->feverSpeed = feverSpeed;
    }
}
