#include "platform/content/engine_components.h"

#include "platform/camera/camera.h"
#include "platform/content/component_registry.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/layer_mask_codec.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace engine {

void RegisterEngineComponents() {
    static bool registered = false;
    if (registered) return;
    registered = true;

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
    ComponentRegistry::Register<Camera>("Camera")
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane);
    ComponentRegistry::Register<RectTransform>("RectTransform")
        .Field("sizeDelta", &RectTransform::sizeDelta)
        .Field("pivot", &RectTransform::pivot);
    ComponentRegistry::Register<Text>("Text")
        .Field("text", &Text::text)
        .Field("color", &Text::color)
        .Field("raycastTarget", &Text::raycastTarget);
}

}  // namespace engine
