#include "app/built_in_components.h"

#include "game/game_components.h"

// The game's registration registers each layer below it first.
void RegisterBuiltInComponents() {
    RegisterGameComponents();
}
