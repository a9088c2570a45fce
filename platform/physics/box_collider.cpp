/*
 * Holds a box's size and centre and calls ShapeChanged only when a setter really alters one;
 * LocalShape packs both, without the object's scale, for the collider base.
 */
#include "platform/physics/box_collider.h"

namespace engine {

void BoxCollider::SetSize(glm::vec3 size) {
    if (size == boxSize) return;
    boxSize = size;
    ShapeChanged();
}

void BoxCollider::SetCenter(glm::vec3 center) {
    if (center == boxCenter) return;
    boxCenter = center;
    ShapeChanged();
}

ColliderShape BoxCollider::LocalShape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Box;
    shape.center = boxCenter;
    shape.size = boxSize;
    return shape;
}

}  // namespace engine
