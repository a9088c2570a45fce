#include "game/sound/wall_knock.h"

#include "game/knife/player_controller.h"
#include "game/knife/slice_collider.h"
#include "harvo_runtime/game_util.h"
#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"

void WallKnock::OnTriggerEnter(engine::Collider& other) {
    if (knocked) return;
    const SliceCollider* knife = other.gameObject().GetComponent<SliceCollider>();
    if (knife == nullptr || !knife->player || !knife->player->inFever()) return;
    // The knife and its shock wave may both reach the wall; it is flung once, so it sounds once.
    knocked = true;
    if (clip) GameUtil::Play(clip);
}
