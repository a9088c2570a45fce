// RagdollBody and RagdollComponent: a jointed figure held in its pose until something hits it.
//
// A hit on any listed part releases every part at once and pushes only the part that was hit.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "platform/physics/rigidbody.h"
#include "platform/scene/component.h"

class RagdollComponent;

class RagdollBody : public engine::Behaviour {
  public:
    /// Every part of the figure (authored); each gets this body when it starts.
    std::vector<engine::Ref<RagdollComponent>> components;

    void Start() override;
    /// Freezes every part on all axes.
    void Freeze();
    /// Releases every part on all axes.
    void UnFreeze();
};

class RagdollComponent : public engine::Behaviour {
  public:
    /// The figure this part belongs to; set by the body when it starts.
    engine::Ref<RagdollBody> body;

    /// The rigid body on this object, looked up at each read.
    engine::Rigidbody* rigidbody() const;
    /// Releases the whole figure, then pushes this part by `force` (an impulse).
    void OnHit(glm::vec3 force);
    /// Releases the whole figure without a push.
    void OnHit();
    /// An instant impulse on this part's body.
    void AddForce(glm::vec3 force);
};
