#include "game/flow/level_info.h"

engine::Ref<LevelInfo> LevelInfo::current;

int LevelInfo::CurrentNumber() {
    return current ? current->number : 0;
}

void LevelInfo::Awake() {
    current = this;
}
