#include "platform/physics/physics_world.h"

#include <algorithm>
#include <utility>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "platform/physics/physics.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"

namespace engine {

namespace {

std::weak_ptr<PhysicsWorld>& Instance() {
    static std::weak_ptr<PhysicsWorld> instance;
    return instance;
}

// The pose of a collider's shape in its body's space, from the local fields of the transforms in
// between (so that it does not shift as the body moves).
Pose OffsetInBody(const Collider& collider, const ColliderShape& shape, const Rigidbody& body) {
    glm::vec3 position = shape.center;
    glm::quat rotation(1.0f, 0.0f, 0.0f, 0.0f);
    const Transform* bodyTransform = &body.transform();
    for (const Transform* t = &collider.transform(); t != nullptr && t != bodyTransform; t = t->parent()) {
        position = t->localPosition + t->localRotation * (t->localScale * position);
        rotation = t->localRotation * rotation;
    }
    return {position * bodyTransform->lossyScale(), rotation};
}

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
        if (collider == nullptr || !mask.Contains(collider->gameObject().layer)) return m_closestHitFraction;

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

// Wakes every body whose bounds meet those of `object`: what rested on it must notice that it went.
void WakeNeighbours(btCollisionWorld& world, const btCollisionObject& object) {
    class Waker : public btBroadphaseAabbCallback {
      public:
        explicit Waker(const btCollisionObject& self) : self(&self) {}
        bool process(const btBroadphaseProxy* proxy) override {
            auto* other = static_cast<btCollisionObject*>(proxy->m_clientObject);
            if (other != self && btRigidBody::upcast(other) != nullptr) other->activate(true);
            return true;
        }

      private:
        const btCollisionObject* self;
    };
    btVector3 min, max;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), min, max);
    const btVector3 slack(0.05f, 0.05f, 0.05f);
    Waker waker(object);
    world.getBroadphase()->aabbTest(min - slack, max + slack, waker);
}

int Depth(const Transform& t) {
    int depth = 0;
    for (const Transform* p = t.parent(); p != nullptr; p = p->parent())
        ++depth;
    return depth;
}

}  // namespace

// ---- Shapes ----

glm::vec3 BoxHalfExtents(glm::vec3 halfExtents) {
    return glm::max(glm::abs(halfExtents), glm::vec3(kMinExtent));
}

void FitMargin(btBoxShape& box) {
    const btVector3 half = box.getHalfExtentsWithMargin();
    box.setMargin(std::min(kBoxMargin, 0.2f * std::min({half.x(), half.y(), half.z()})));
}

std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& shape, glm::vec3 scale) {
    if (shape.kind == ColliderShape::Kind::Sphere) {
        const float largest = std::max({scale.x, scale.y, scale.z});
        return std::make_unique<btSphereShape>(std::max(std::abs(shape.radius) * largest, kMinExtent));
    }
    auto box = std::make_unique<btBoxShape>(ToBullet(BoxHalfExtents(shape.size * scale * 0.5f)));
    FitMargin(*box);
    return box;
}

// ---- Lifetime ----

std::shared_ptr<PhysicsWorld> PhysicsWorld::Acquire() {
    if (std::shared_ptr<PhysicsWorld> existing = Instance().lock()) return existing;
    auto created = std::make_shared<PhysicsWorld>();
    Instance() = created;
    // The step holds the physics world: it lives as long as the World keeps the step.
    World::Current().SetPhysicsStep([created](float dt) { created->Step(dt); });
    return created;
}

PhysicsWorld* PhysicsWorld::Current() {
    return Instance().lock().get();
}

PhysicsWorld::PhysicsWorld()
    : configuration(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher(std::make_unique<btCollisionDispatcher>(configuration.get())),
      broadphase(std::make_unique<btDbvtBroadphase>()),
      solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      bullet(std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(),
                                                       configuration.get())) {
    bullet->setGravity(btVector3(0, 0, 0));  // each body gets its own (see ApplySettings)
    bullet->setForceUpdateAllAabbs(false);   // what moves outside Bullet updates its own bounds
    bullet->getPairCache()->setOverlapFilterCallback(&contactFilter);
}

PhysicsWorld::~PhysicsWorld() {
    // Everything has unregistered by now (each binding holds this world); be safe anyway.
    for (int i = bullet->getNumCollisionObjects() - 1; i >= 0; --i)
        bullet->removeCollisionObject(bullet->getCollisionObjectArray()[i]);
}

bool PhysicsWorld::ContactFilter::needBroadphaseCollision(btBroadphaseProxy* p0,
                                                          btBroadphaseProxy* p1) const {
    const auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
    // Triggers find their contacts with their own tests; two unmoving objects never need a contact.
    if (!a->hasContactResponse() || !b->hasContactResponse()) return false;
    if (a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject()) return false;
    return !Physics::GetIgnoreLayerCollision(a->getUserIndex(), b->getUserIndex());
}

// ---- Registration ----

void PhysicsWorld::Register(Collider& collider) {
    colliders.push_back(&collider);
}

void PhysicsWorld::Unregister(Collider& collider) {
    Detach(collider);
    std::erase(colliders, &collider);
    const uint64_t id = Key(collider, collider).a;
    std::erase_if(touching, [id](const PairKey& k) { return k.a == id || k.b == id; });
}

void PhysicsWorld::Register(Rigidbody& body) {
    bodies.push_back(&body);
    body.binding->shapeDirty = true;
    body.binding->written.reset();
    body.binding->lastWrite.reset();
    // Colliders that now belong to it join it at the next sync (their attached body changed).
}

void PhysicsWorld::Unregister(Rigidbody& body) {
    RigidbodyBinding& b = *body.binding;
    RemoveFromWorld(body);
    for (Collider* c : b.colliders)
        c->binding->built.reset();  // they stand alone, or join another body, at the next sync
    b.colliders.clear();
    ResetShape(body);
    b.movePosition.reset();
    b.moveRotation.reset();
    std::erase(bodies, &body);
}

void PhysicsWorld::Detach(Collider& collider) {
    ColliderBinding& c = *collider.binding;
    if (c.built && c.built->body != nullptr) {
        Rigidbody& body = *c.built->body;
        RigidbodyBinding& b = *body.binding;
        RemoveFromWorld(body);  // out while its compound changes; the next sync puts it back
        b.compound->removeChildShape(c.shape.get());
        std::erase(b.colliders, &collider);
        b.shapeDirty = true;
    }
    if (c.inWorld) {
        WakeNeighbours(*bullet, *c.object);
        bullet->removeCollisionObject(c.object.get());
        c.inWorld = false;
    }
    c.built.reset();
}

// ---- Sync ----

void PhysicsWorld::Sync() {
    for (Collider* c : colliders)
        SyncCollider(*c);
    for (Rigidbody* b : bodies)
        SyncBody(*b);
    for (Collider* c : colliders)
        PlaceCollider(*c);
    for (Rigidbody* b : bodies)
        PlaceBody(*b);
}

void PhysicsWorld::SyncCollider(Collider& collider) {
    ColliderBinding& c = *collider.binding;
    ColliderBuild want;
    want.shape = collider.LocalShape();
    want.scale = glm::abs(collider.transform().lossyScale());
    want.trigger = collider.isTrigger;
    want.layer = collider.gameObject().layer;
    want.rules = CollisionRulesVersion();
    if (!want.trigger) {
        Rigidbody* body = collider.attachedRigidbody();
        if (body != nullptr && body->binding->world.get() == this) {
            want.body = body;
            want.offset = OffsetInBody(collider, want.shape, *body);
        }
    }
    if (c.built && *c.built == want) return;

    Detach(collider);
    c.shape = MakeShape(want.shape, want.scale);
    c.shape->setUserPointer(&collider);
    if (want.body != nullptr) {
        RigidbodyBinding& b = *want.body->binding;
        b.colliders.push_back(&collider);
        b.shapeDirty = true;
    } else {
        if (!c.object) c.object = std::make_unique<btCollisionObject>();
        c.object->setCollisionShape(c.shape.get());
        c.object->setUserPointer(&collider);
        c.object->setUserIndex(want.layer);
        int flags = btCollisionObject::CF_STATIC_OBJECT;
        if (want.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        c.object->setCollisionFlags(flags);
    }
    c.built = want;
    if (want.body == nullptr) {
        c.placed.reset();
        PlaceCollider(collider);
        bullet->addCollisionObject(c.object.get(), -1, -1);
        c.inWorld = true;
    }
}

void PhysicsWorld::SyncBody(Rigidbody& body) {
    ApplySettings(body);
    RigidbodyBinding& b = *body.binding;
    if (b.shapeDirty) {
        RemoveFromWorld(body);
        auto compound = std::make_unique<btCompoundShape>();
        for (Collider* c : b.colliders)
            compound->addChildShape(c->binding->built->offset.ToBullet(), c->binding->shape.get());
        b.body->setCollisionShape(compound.get());
        b.compound = std::move(compound);
        b.shapeDirty = false;
        UpdateMass(body);
    }
    if (!b.inWorld) AddToWorld(body);
}

void PhysicsWorld::PlaceCollider(Collider& collider) {
    ColliderBinding& c = *collider.binding;
    if (!c.built || c.built->body != nullptr) return;
    const Transform& t = collider.transform();
    const Pose pose{t.TransformPoint(c.built->shape.center), t.rotation()};
    if (c.placed && *c.placed == pose) return;
    c.object->setWorldTransform(pose.ToBullet());
    if (c.inWorld) bullet->updateSingleAabb(c.object.get());
    c.placed = pose;
}

void PhysicsWorld::PlaceBody(Rigidbody& body) {
    RigidbodyBinding& b = *body.binding;
    const Transform& t = body.transform();
    const Pose now{t.position(), t.rotation()};
    const Pose current = Pose::Of(b.body->getWorldTransform());
    if (b.kinematic) {
        // Where the transform (or a pending move) says; Bullet works out the velocity from the change.
        const Pose target{b.movePosition.value_or(now.position), b.moveRotation.value_or(now.rotation)};
        if (target == current) return;
        b.body->setWorldTransform(target.ToBullet());
        if (b.inWorld) bullet->updateSingleAabb(b.body.get());
    } else if (b.movePosition || b.moveRotation) {
        const Pose target{b.movePosition.value_or(current.position),
                          b.moveRotation.value_or(current.rotation)};
        if (target != current) Teleport(body, target);
    } else if (!b.written || *b.written != now) {
        Teleport(body, now);  // code moved the transform (or the body is new)
        b.written = now;
    }
}

void PhysicsWorld::Teleport(Rigidbody& body, const Pose& pose) {
    btRigidBody& rb = *body.binding->body;
    rb.setWorldTransform(pose.ToBullet());
    rb.setInterpolationWorldTransform(rb.getWorldTransform());
    rb.activate(true);
    if (body.binding->inWorld) bullet->updateSingleAabb(&rb);
}

void PhysicsWorld::AddToWorld(Rigidbody& body) {
    RigidbodyBinding& b = *body.binding;
    PlaceBody(body);
    b.body->setInterpolationWorldTransform(b.body->getWorldTransform());
    b.body->setUserIndex(b.layer);
    bullet->addRigidBody(b.body.get(), -1, -1);
    if (b.kinematic)
        b.body->forceActivationState(DISABLE_DEACTIVATION);
    else
        b.body->activate(true);
    b.inWorld = true;
}

void PhysicsWorld::RemoveFromWorld(Rigidbody& body) {
    RigidbodyBinding& b = *body.binding;
    if (!b.inWorld) return;
    WakeNeighbours(*bullet, *b.body);
    bullet->removeRigidBody(b.body.get());
    b.inWorld = false;
}

void PhysicsWorld::ResetShape(Rigidbody& body) {
    RigidbodyBinding& b = *body.binding;
    auto empty = std::make_unique<btCompoundShape>();
    b.body->setCollisionShape(empty.get());
    b.compound = std::move(empty);
    b.shapeDirty = true;
}

// ---- Settings ----

void PhysicsWorld::ApplySettings(Rigidbody& body) {
    RigidbodyBinding& b = *body.binding;
    btRigidBody& rb = *b.body;
    const float mass = std::max(body.mass, 1e-7f);
    const int layer = body.gameObject().layer;
    const bool first = !b.settingsApplied;
    b.settingsApplied = true;

    if (first || b.kinematic != body.isKinematic || b.layer != layer || b.rules != CollisionRulesVersion()) {
        // Bullet files bodies by kind and layer when they are added: take it out, the next sync puts it back.
        if (b.world) b.world->RemoveFromWorld(body);
        const bool kindChanged = first || b.kinematic != body.isKinematic;
        b.kinematic = body.isKinematic;
        b.layer = layer;
        b.rules = CollisionRulesVersion();
        if (kindChanged) {
            int flags = rb.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
            if (b.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
            rb.setCollisionFlags(flags);
            if (!b.kinematic && rb.getActivationState() == DISABLE_DEACTIVATION)
                rb.forceActivationState(ACTIVE_TAG);
            b.mass = mass;
            UpdateMass(body);
        }
    }
    if (mass != b.mass) {
        b.mass = mass;
        UpdateMass(body);
    }
    if (first || body.constraints != b.constraints) {
        b.constraints = body.constraints;
        const auto free = [&](RigidbodyConstraints axis) {
            return HasAll(body.constraints, axis) ? 0.0f : 1.0f;
        };
        const btVector3 linear(free(RigidbodyConstraints::FreezePositionX),
                               free(RigidbodyConstraints::FreezePositionY),
                               free(RigidbodyConstraints::FreezePositionZ));
        const btVector3 angular(free(RigidbodyConstraints::FreezeRotationX),
                                free(RigidbodyConstraints::FreezeRotationY),
                                free(RigidbodyConstraints::FreezeRotationZ));
        rb.setLinearFactor(linear);
        rb.setAngularFactor(angular);
        rb.setLinearVelocity(rb.getLinearVelocity() * linear);
        rb.setAngularVelocity(rb.getAngularVelocity() * angular);
        rb.activate(true);
    }
    rb.setGravity(body.useGravity && !b.kinematic ? ToBullet(Physics::gravity()) : btVector3(0, 0, 0));
}

void PhysicsWorld::UpdateMass(Rigidbody& body) {
    RigidbodyBinding& b = *body.binding;
    btRigidBody& rb = *b.body;
    if (b.kinematic) {
        rb.setMassProps(0.0f, btVector3(0, 0, 0));
        // Zero mass marks a body static; kinematic bodies must stay movable.
        rb.setCollisionFlags(rb.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT);
    } else {
        btVector3 inertia(0, 0, 0);
        if (b.compound->getNumChildShapes() > 0)
            b.compound->calculateLocalInertia(b.mass, inertia);
        else
            inertia.setValue(b.mass / 6.0f, b.mass / 6.0f, b.mass / 6.0f);  // a unit cube's
        rb.setMassProps(b.mass, inertia);
    }
    rb.updateInertiaTensor();
}

// ---- Step ----

void PhysicsWorld::Step(float dt) {
    Sync();
    ApplyDrag(dt);
    bullet->stepSimulation(dt, 0, dt);
    WriteBack();
    for (Collider* c : colliders)
        PlaceCollider(*c);  // triggers on bodies follow them
    bullet->updateAabbs();
    FindEnters();
    DeliverEnters();
}

void PhysicsWorld::ApplyDrag(float dt) {
    for (Rigidbody* body : bodies) {
        btRigidBody& rb = *body->binding->body;
        if (!body->binding->inWorld || body->binding->kinematic || !rb.isActive()) continue;
        if (body->drag > 0.0f) rb.setLinearVelocity(rb.getLinearVelocity() / (1.0f + body->drag * dt));
        if (body->angularDrag > 0.0f)
            rb.setAngularVelocity(rb.getAngularVelocity() / (1.0f + body->angularDrag * dt));
    }
}

void PhysicsWorld::WriteBack() {
    writeOrder.clear();
    for (Rigidbody* body : bodies)
        if (body->binding->inWorld) writeOrder.emplace_back(Depth(body->transform()), body);
    // Parents first: a parent's write moves its children, which then write their own pose over it.
    std::stable_sort(writeOrder.begin(), writeOrder.end(),
                     [](const auto& x, const auto& y) { return x.first < y.first; });
    for (auto& [depth, body] : writeOrder) {
        RigidbodyBinding& b = *body->binding;
        Transform& t = body->transform();
        const bool moved = b.movePosition || b.moveRotation;
        if (b.kinematic) {
            if (b.movePosition) t.SetPosition(*b.movePosition);
            if (b.moveRotation) t.SetRotation(*b.moveRotation);
        } else {
            // A body that has not moved since its last write (one at rest) leaves its transform alone.
            const btTransform& now = b.body->getWorldTransform();
            if (b.lastWrite && *b.lastWrite == now) continue;
            const Pose pose = Pose::Of(now);
            t.SetPosition(pose.position);
            t.SetRotation(pose.rotation);
            b.lastWrite = now;
        }
        b.movePosition.reset();
        b.moveRotation.reset();
        if (moved || !b.kinematic) b.written = Pose{t.position(), t.rotation()};
    }
}

// ---- Trigger contacts ----

PhysicsWorld::PairKey PhysicsWorld::Key(const Collider& a, const Collider& b) {
    const auto id = [](const Collider& c) {
        return (static_cast<uint64_t>(c.Id().generation) << 32) | c.Id().index;
    };
    return {std::min(id(a), id(b)), std::max(id(a), id(b))};
}

bool PhysicsWorld::MayTouch(const Collider& a, const Collider& b) {
    if (&a == &b) return false;
    if (Physics::GetIgnoreLayerCollision(a.gameObject().layer, b.gameObject().layer)) return false;
    const Rigidbody* bodyA = a.attachedRigidbody();
    const Rigidbody* bodyB = b.attachedRigidbody();
    if (bodyA == nullptr && bodyB == nullptr) return false;  // one of them must be a body
    return bodyA != bodyB;                                   // parts of one body never touch
}

void PhysicsWorld::FindEnters() {
    touchingNow.clear();
    enters.clear();
    for (Collider* trigger : colliders) {
        ColliderBinding& c = *trigger->binding;
        if (!c.inWorld || !c.built->trigger) continue;
        TouchCollector collector(*c.object, found);
        bullet->contactTest(c.object.get(), collector);
        for (Collider* other : found) {
            if (!MayTouch(*trigger, *other)) continue;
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
        if (mask.Contains(c->gameObject().layer)) results[count++] = c;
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
