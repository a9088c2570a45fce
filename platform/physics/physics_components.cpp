#include "platform/physics/physics_components.h"

#include "platform/content/component_registry.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/layer_mask_codec.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

namespace engine {

void RegisterPhysicsComponents() {
    using C = RigidbodyConstraints;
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
    ComponentRegistry::Register<Rigidbody>("Rigidbody")
        .Field("mass", &Rigidbody::mass)
        .Field("drag", &Rigidbody::drag)
        .Field("angularDrag", &Rigidbody::angularDrag)
        .Field("useGravity", &Rigidbody::useGravity)
        .Field("isKinematic", &Rigidbody::isKinematic)
        .Field("constraints", &Rigidbody::constraints);
    ComponentRegistry::Register<BoxCollider>("BoxCollider")
        .Field("isTrigger", &BoxCollider::isTrigger)
        .Field("size", &BoxCollider::size)
        .Field("center", &BoxCollider::center);
    ComponentRegistry::Register<SphereCollider>("SphereCollider")
        .Field("isTrigger", &SphereCollider::isTrigger)
        .Field("radius", &SphereCollider::radius)
        .Field("center", &SphereCollider::center);
}

}  // namespace engine
