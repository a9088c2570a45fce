// Collider: the shape an object has for physics, the base of BoxCollider and SphereCollider.
//
// A collider takes part while it is enabled and its object is active in the hierarchy; switching
// either off takes it out of the simulation at once (and out of its trigger contacts: switched back
// on while something still touches it, it enters that again).
//
// What moves it:
//   - with an attached rigid body (an enabled Rigidbody on its object or its nearest ancestor that
//     has one) it is part of that body and moves with it;
//   - without one it is static: it stays where its transform puts it, and when code moves the
//     transform, the simulation follows before the next step (or query).
// The object's world scale scales the shape and the centre offset. Changes to the shape, the trigger
// flag, the transforms above or the object's layer mark the collider; a step (or query) looks at
// marked colliders only.
//
// Trigger colliders (`isTrigger`) push nothing and are pushed by nothing, follow their own
// transform (also on a rigid body), and report contacts. Once per physics step, after the
// simulation has moved the bodies, two colliders enter each other when their real shapes touch
// (not merely their bounding boxes) and did not touch after the previous step, and:
//   - at least one of them is a trigger;
//   - at least one has an attached rigid body, kinematic or not, and they are not parts of the same
//     body;
//   - their objects' layers collide (Physics::IgnoreLayerCollision).
// Both objects then get OnTriggerEnter with the other's collider, the trigger's object first (for
// two triggers, in the order they were switched on); the colliders one trigger enters in a step come
// in the order they were switched on. A hook that switches off or destroys the other side stops that
// side's call. There is no exit call.
#pragma once

#include <cstdint>
#include <memory>

#include <glm/vec3.hpp>

#include "platform/base/bounds.h"
#include "platform/scene/component.h"

namespace engine {

class Rigidbody;
struct ColliderBinding;

/// A collider's shape in its object's own space, before the object's scale.
struct ColliderShape {
    enum class Kind { Box, Sphere };
    Kind kind = Kind::Box;
    glm::vec3 center{0.0f};
    /// Box: full size on each axis.
    glm::vec3 size{1.0f};
    /// Sphere: radius.
    float radius = 0.5f;

    friend bool operator==(const ColliderShape&, const ColliderShape&) = default;
};

class Collider : public Behaviour {
  public:
    ~Collider() override;

    /// Reports contacts instead of colliding.
    bool isTrigger() const { return trigger; }
    void SetTrigger(bool on);

    /// The Rigidbody this collider belongs to: the first enabled one on its object or, failing
    /// that, on the nearest ancestor; nullptr for a static collider.
    Rigidbody* attachedRigidbody() const;
    /// The world-space box around the shape as the transform places it now.
    Bounds bounds() const;
    /// The shape in the object's own space (before the object's scale).
    virtual ColliderShape LocalShape() const = 0;

  protected:
    Collider();
    /// For the shapes' setters: the shape changed, the next step (or query) rebuilds it.
    void ShapeChanged();

  private:
    friend class PhysicsWorld;

    void OnEnable() final;
    void OnDisable() final;

    bool trigger = false;
    std::unique_ptr<ColliderBinding> binding;
};

}  // namespace engine
