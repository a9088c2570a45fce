#include "platform/physics/box_collider.h"

namespace engine {

ColliderShape BoxCollider::LocalShape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Box;
    shape.center = center;
    shape.size = size;
    return shape;
}

}  // namespace engine
