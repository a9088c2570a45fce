#include "platform/physics/collider.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/game_object.h"

namespace engine {

Collider::Collider() : binding(std::make_unique<ColliderBinding>(*this)) {}

void Collider::SetTrigger(bool on) {
    if (on == trigger) return;
    trigger = on;
    PhysicsWorld::Mark(*this);
}

void Collider::ShapeChanged() {
    PhysicsWorld::Mark(*this);
}

Collider::~Collider() {
    // Destroyed without OnDisable (the world's last teardown): leave the simulation anyway.
    if (std::shared_ptr<PhysicsWorld> world = std::move(binding->world)) world->Unregister(*this);
}

void Collider::OnEnable() {
    binding->world = PhysicsWorld::Acquire();
    binding->world->Register(*this);
}

void Collider::OnDisable() {
    // Moved out first: this may be the last hold on the physics world, which must outlive the call.
    if (std::shared_ptr<PhysicsWorld> world = std::move(binding->world)) world->Unregister(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    for (const Transform* t = &transform(); t != nullptr; t = t->parent()) {
        const GameObject* g = t->gameObject();
        if (g == nullptr) break;
        if (Rigidbody* body = g->GetComponent<Rigidbody>(); body != nullptr && body->enabled()) return body;
    }
    return nullptr;
}

Bounds Collider::bounds() const {
    const ColliderShape shape = LocalShape();
    const Transform& t = transform();
    const glm::vec3 scale = glm::abs(t.lossyScale());
    Bounds b;
    b.center = t.TransformPoint(shape.center);
    if (shape.kind == ColliderShape::Kind::Sphere) {
        b.extents = glm::vec3(std::abs(shape.radius) * std::max({scale.x, scale.y, scale.z}));
    } else {
        const glm::vec3 half = glm::abs(shape.size) * scale * 0.5f;
        const glm::mat3 turn = glm::mat3_cast(t.rotation());
        // Each world axis gets the reach of the three turned half-axes along it.
        for (int axis = 0; axis < 3; ++axis)
            b.extents[axis] = std::abs(turn[0][axis]) * half.x + std::abs(turn[1][axis]) * half.y +
                              std::abs(turn[2][axis]) * half.z;
    }
    return b;
}

}  // namespace engine
