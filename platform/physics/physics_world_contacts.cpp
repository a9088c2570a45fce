// PhysicsWorld's trigger contacts (the pairs that began to touch in a step, delivered after it) and
// its queries (overlaps and rays). See physics_world.h.
#include "platform/physics/physics_world.h"

#include <algorithm>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "platform/physics/physics.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace engine {

namespace {

Collider* ColliderOf(const btCollisionShape* shape) {
    return shape ? static_cast<Collider*>(shape->getUserPointer()) : nullptr;
}

// Collects the distinct colliders whose shapes touch (distance <= 0) one collision object.
class TouchCollector : public btCollisionWorld::ContactResultCallback {
  public:
    TouchCollector(const btCollisionObject& self, std::vector<Collider*>& found)
        : self(&self), found(&found) {
        found.clear();
        m_collisionFilterGroup = -1;
        m_collisionFilterMask = -1;
        self.getCollisionShape()->getAabb(self.getWorldTransform(), min, max);
        const btVector3 slack(1e-3f, 1e-3f, 1e-3f);
        min -= slack;
        max += slack;
    }

    // Shapes that touch have bounds that meet, and an object's own bounds (kept on its proxy) are
    // often much smaller than its leaf in the trees (which reaches ahead of a moving one): the rest
    // need no test of their shapes.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return ContactResultCallback::needsCollision(proxy) &&
               TestAabbAgainstAabb2(min, max, proxy->m_aabbMin, proxy->m_aabbMax);
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int,
                             const btCollisionObjectWrapper* wrap1, int, int) override {
        if (point.getDistance() > 0.0f) return 0.0f;
        const btCollisionObjectWrapper* other = wrap0->getCollisionObject() == self ? wrap1 : wrap0;
        Collider* collider = ColliderOf(other->getCollisionShape());
        if (collider != nullptr && std::find(found->begin(), found->end(), collider) == found->end())
            found->push_back(collider);
        return 0.0f;
    }

  private:
    const btCollisionObject* self;
    std::vector<Collider*>* found;
    btVector3 min, max;  // the bounds of `self`, a little grown
};

// Lists the collision objects whose bounds meet a box, in the broadphase's order (as a contact test
// meets them).
class NearCollector : public btBroadphaseAabbCallback {
  public:
    NearCollector(const btCollisionObject& self, std::vector<ColliderBinding::Near>& near)
        : self(&self), near(&near) {
        near.clear();
    }
    bool process(const btBroadphaseProxy* proxy) override {
        const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (other != self) near->push_back({other, other->getCollisionShape(), other->getWorldTransform()});
        return true;
    }

  private:
    const btCollisionObject* self;
    std::vector<ColliderBinding::Near>* near;
};

// Collects ray hits on colliders of the mask: all of them up to the buffer's length, or the nearest.
class RayCollector : public btCollisionWorld::RayResultCallback {
  public:
    RayCollector(glm::vec3 from, glm::vec3 to, std::span<RaycastHit> results, LayerMask mask,
                 bool nearestOnly)
        : from(from), to(to), results(results), mask(mask), nearestOnly(nearestOnly) {
        m_collisionFilterGroup = -1;
        m_collisionFilterMask = -1;
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        const btCollisionShape* shape = result.m_collisionObject->getCollisionShape();
        if (shape->isCompound() && result.m_localShapeInfo != nullptr)
            shape = static_cast<const btCompoundShape*>(shape)->getChildShape(
                result.m_localShapeInfo->m_triangleIndex);
        Collider* collider = ColliderOf(shape);
        if (collider == nullptr || !mask.Contains(collider->gameObject().layer()))
            return m_closestHitFraction;

        btVector3 normal = result.m_hitNormalLocal;
        if (!normalInWorldSpace) normal = result.m_collisionObject->getWorldTransform().getBasis() * normal;
        RaycastHit hit;
        hit.point = from + (to - from) * result.m_hitFraction;
        hit.normal = normal.fuzzyZero() ? glm::vec3(0.0f) : ToGlm(normal.normalized());
        hit.distance = glm::length(to - from) * result.m_hitFraction;
        hit.collider = collider;
        m_collisionObject = result.m_collisionObject;
        if (nearestOnly) {
            results[0] = hit;
            count = 1;
            m_closestHitFraction = result.m_hitFraction;
        } else {
            results[count++] = hit;
            if (count == static_cast<int>(results.size()))
                m_closestHitFraction = 0.0f;  // full: stop the cast
        }
        return m_closestHitFraction;
    }

    int count = 0;

  private:
    glm::vec3 from, to;
    std::span<RaycastHit> results;
    LayerMask mask;
    bool nearestOnly;
};

}  // namespace

// ---- Trigger contacts ----

PhysicsWorld::PairKey PhysicsWorld::Key(const Collider& a, const Collider& b) {
    const auto id = [](const Collider& c) {
        return (static_cast<uint64_t>(c.Id().generation) << 32) | c.Id().index;
    };
    return {std::min(id(a), id(b)), std::max(id(a), id(b))};
}

const Rigidbody* PhysicsWorld::BodyOf(const Collider& collider) {
    // A collider in a body's compound knows its body from the last sync, which no code has run since.
    const std::optional<ColliderBuild>& built = collider.binding->built;
    return built && !built->trigger ? built->body : collider.attachedRigidbody();
}

bool PhysicsWorld::MayTouch(const Collider& a, const Rigidbody* bodyA, const Collider& b) {
    if (&a == &b) return false;
    if (Physics::GetIgnoreLayerCollision(a.gameObject().layer(), b.gameObject().layer())) return false;
    const Rigidbody* bodyB = BodyOf(b);
    if (bodyA == nullptr && bodyB == nullptr) return false;  // one of them must be a body
    return bodyA != bodyB;                                   // parts of one body never touch
}

void PhysicsWorld::FindEnters() {
    touchingNow.clear();
    enters.clear();
    for (Collider* trigger : triggers) {
        ColliderBinding& c = *trigger->binding;
        const Rigidbody* body = trigger->attachedRigidbody();
        for (Collider* other : Touching(c)) {
            if (!MayTouch(*trigger, body, *other)) continue;
            const PairKey key = Key(*trigger, *other);
            if (std::find(touchingNow.begin(), touchingNow.end(), key) != touchingNow.end()) continue;
            touchingNow.push_back(key);
            if (!std::binary_search(touching.begin(), touching.end(), key))
                enters.push_back({trigger, other});
        }
    }
    std::sort(touchingNow.begin(), touchingNow.end());
    std::swap(touching, touchingNow);
}

const std::vector<Collider*>& PhysicsWorld::Touching(ColliderBinding& c) {
    // A contact test gives the same answer as long as the trigger and everything its bounds meet stay
    // exactly as they were (the same objects, shapes and poses): then the last answer stands.
    if (!c.memo) c.memo = std::make_unique<ColliderBinding::TouchMemo>();
    ColliderBinding::TouchMemo& memo = *c.memo;
    const btTransform& pose = c.object->getWorldTransform();
    if (memo.pose == pose && memo.shapes == shapesVersion) {
        btVector3 min, max;
        c.object->getCollisionShape()->getAabb(pose, min, max);
        NearCollector nearNow(*c.object, near);
        bullet->getBroadphase()->aabbTest(min, max, nearNow);
        if (memo.valid && near == memo.near) return memo.found;
        std::swap(memo.near, near);
        memo.valid = true;
    } else {
        memo.pose = pose;  // a test where it stands now tells whether it keeps still
        memo.shapes = shapesVersion;
        memo.valid = false;
    }
    TouchCollector collector(*c.object, memo.found);
    bullet->contactTest(c.object.get(), collector);
    // The test meets them in the order of Bullet's trees, which depends on how the trees were built:
    // in the order they were switched on instead, the same whatever the trees look like.
    std::sort(memo.found.begin(), memo.found.end(),
              [](const Collider* x, const Collider* y) { return x->binding->order < y->binding->order; });
    return memo.found;
}

bool PhysicsWorld::IsOn(const Ref<Collider>& collider) const {
    const Collider* c = collider.Get();
    return c != nullptr && c->binding->world.get() == this;
}

void PhysicsWorld::DeliverEnters() {
    World& world = World::Current();
    // By index: the hooks may query (which does not touch this list) or switch colliders off.
    for (size_t i = 0; i < enters.size(); ++i) {
        const Enter pair = enters[i];
        if (!IsOn(pair.a) || !IsOn(pair.b)) continue;
        world.SendTriggerEnter(pair.a->gameObject(), *pair.b);
        if (!IsOn(pair.a) || !IsOn(pair.b)) continue;
        world.SendTriggerEnter(pair.b->gameObject(), *pair.a);
    }
    enters.clear();
}

// ---- Queries ----

int PhysicsWorld::Overlap(btCollisionObject& probe, std::span<Collider*> results, LayerMask mask) {
    TouchCollector collector(probe, found);
    bullet->contactTest(&probe, collector);
    int count = 0;
    for (Collider* c : found) {
        if (count == static_cast<int>(results.size())) break;
        if (mask.Contains(c->gameObject().layer())) results[count++] = c;
    }
    return count;
}

int PhysicsWorld::Raycast(glm::vec3 from, glm::vec3 to, std::span<RaycastHit> results, LayerMask mask,
                          bool nearestOnly) {
    RayCollector collector(from, to, results, mask, nearestOnly);
    bullet->rayTest(ToBullet(from), ToBullet(to), collector);
    return collector.count;
}

}  // namespace engine
