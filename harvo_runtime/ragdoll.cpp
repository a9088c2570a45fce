/*
 * Links the parts to their body at start, so that a hit on one part can reach the body and release
 * them all. Empty entries and parts without a Rigidbody are skipped when freezing or releasing.
 */
#include "harvo_runtime/ragdoll.h"

#include "harvo_runtime/game_util.h"
#include "platform/scene/game_object.h"

void RagdollBody::Start() {
    for (auto& part : components)
        if (part) part->body = this;
}

void RagdollBody::Freeze() {
    for (auto& part : components)
        if (engine::Rigidbody* rb = part ? part->rigidbody() : nullptr) GameUtil::Freeze(*rb);
}

void RagdollBody::UnFreeze() {
    for (auto& part : components)
        if (engine::Rigidbody* rb = part ? part->rigidbody() : nullptr) GameUtil::UnFreeze(*rb);
}

engine::Rigidbody* RagdollComponent::rigidbody() const {
    return gameObject().GetComponent<engine::Rigidbody>();
}

// Release comes first, because an impulse on a body still frozen on all axes would not move it.
void RagdollComponent::OnHit(glm::vec3 force) {
    OnHit();
    AddForce(force);
}

// Needs body, which RagdollBody::Start fills in.
void RagdollComponent::OnHit() {
    body->UnFreeze();
}

void RagdollComponent::AddForce(glm::vec3 force) {
    engine::Rigidbody* rb = rigidbody();
    if (rb == nullptr)
        throw engine::NullReferenceError("RagdollComponent on '" + gameObject().name +
                                         "' has no Rigidbody to push; add one to the part");
    rb->AddForce(force, engine::ForceMode::Impulse);
}
