/*
 * Works on the direct children alone and leaves the object itself active, so that its own collider
 * can still be touched while the children are off.
 */
#include "game/knife/cull_object.h"

#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"

namespace {

void SetChildrenActive(engine::Transform& parent, bool value) {
    for (int i = 0; i < parent.childCount(); ++i)
        parent.GetChild(i)->gameObject()->SetActive(value);
}

}  // namespace

void CullObject::Awake() {
    SetChildrenActive(transform(), false);
}

void CullObject::Enable() {
    SetChildrenActive(transform(), true);
    // Without a collider the children are still shown; only this step is skipped.
    if (auto* collider = gameObject().GetComponent<engine::Collider>()) collider->SetEnabled(false);
}
