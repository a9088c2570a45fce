#include "platform/physics/sphere_collider.h"

namespace engine {

ColliderShape SphereCollider::LocalShape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Sphere;
    shape.center = center;
    shape.radius = radius;
    return shape;
}

}  // namespace engine
