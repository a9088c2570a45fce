/*
 * Holds a ball's radius and centre and describes them as a ColliderShape; a setter stores a
 * changed value before calling ShapeChanged, and ignores an equal one.
 */
#include "platform/physics/sphere_collider.h"

namespace engine {

void SphereCollider::SetRadius(float radius) {
    if (radius == ballRadius) return;
    ballRadius = radius;
    ShapeChanged();
}

void SphereCollider::SetCenter(glm::vec3 center) {
    if (center == ballCenter) return;
    ballCenter = center;
    ShapeChanged();
}

ColliderShape SphereCollider::LocalShape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Sphere;
    shape.center = ballCenter;
    shape.radius = ballRadius;
    return shape;
}

}  // namespace engine
