/*
 * Looks for a CullObject on the object just touched and enables it; any other object is ignored.
 */
#include "game/knife/cull_trigger.h"

#include "game/knife/cull_object.h"
#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"

void CullTrigger::OnTriggerEnter(engine::Collider& other) {
    if (auto* group = other.gameObject().GetComponent<CullObject>()) group->Enable();
}
