/*
 * Ties the names used in content to the physics components' C++ types and members, so that a
 * loader can set them by name. Nothing is simulated here: a value goes either through a getter and
 * setter pair or straight into a member, and PhysicsWorld acts on it later, in a sync or a step.
 */
#include "platform/physics/physics_components.h"

#include "platform/content/component_registry.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/layer_mask_codec.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

namespace engine {

// Drag and angular drag can be plain fields because PhysicsWorld::ApplyDrag reads them from the
// body afresh each step, so a change needs no mark.
void RegisterPhysicsComponents() {
    using C = RigidbodyConstraints;
    // The strings are the spelling content uses: renaming an enumerator leaves content alone,
    // changing a string does not. Any value but None also keeps a body out of PhysicsWorld::Fly,
    // leaving its motion to Bullet's solver.
    ComponentRegistry::RegisterEnum<RigidbodyConstraints>("RigidbodyConstraints",
                                                          {{"None", C::None},
                                                           {"FreezePositionX", C::FreezePositionX},
                                                           {"FreezePositionY", C::FreezePositionY},
                                                           {"FreezePositionZ", C::FreezePositionZ},
                                                           {"FreezeRotationX", C::FreezeRotationX},
                                                           {"FreezeRotationY", C::FreezeRotationY},
                                                           {"FreezeRotationZ", C::FreezeRotationZ},
                                                           {"FreezePosition", C::FreezePosition},
                                                           {"FreezeRotation", C::FreezeRotation},
                                                           {"FreezeAll", C::FreezeAll}});
    // The settings mark their collider or body when set: properties, not plain fields.
    ComponentRegistry::Register<Rigidbody>("Rigidbody")
        .Property("mass", &Rigidbody::mass, &Rigidbody::SetMass)
        .Field("drag", &Rigidbody::drag)
        .Field("angularDrag", &Rigidbody::angularDrag)
        .Property("useGravity", &Rigidbody::useGravity, &Rigidbody::SetUseGravity)
        .Property("isKinematic", &Rigidbody::isKinematic, &Rigidbody::SetKinematic)
        .Property("constraints", &Rigidbody::constraints, &Rigidbody::SetConstraints);
    ComponentRegistry::Register<BoxCollider>("BoxCollider")
        .Property("isTrigger", &BoxCollider::isTrigger, &BoxCollider::SetTrigger)
        .Property("size", &BoxCollider::size, &BoxCollider::SetSize)
        .Property("center", &BoxCollider::center, &BoxCollider::SetCenter);
    // Settings shared with the box are listed again, since each type is registered by itself: a
    // new common one has to be added to both.
    ComponentRegistry::Register<SphereCollider>("SphereCollider")
        .Property("isTrigger", &SphereCollider::isTrigger, &SphereCollider::SetTrigger)
        .Property("radius", &SphereCollider::radius, &SphereCollider::SetRadius)
        .Property("center", &SphereCollider::center, &SphereCollider::SetCenter);
}

}  // namespace engine
