/*
 * A player collider entering the trigger shows the confetti first, and only then is LevelComplete
 * raised on the bus.
 */
#include "game/flow/ending.h"

#include "core/tween_ext.h"
#include "harvo_runtime/game_util.h"
#include "harvo_runtime/tag.h"
#include "platform/physics/collider.h"

void Ending::Play() {
    confetti->SetActive(true);
}

void Ending::OnTriggerEnter(engine::Collider& other) {
    if (!GameUtil::Is(other, Tag::Player)) return;
    Play();
    TweenExt::dispatch(this, LevelComplete);
}
