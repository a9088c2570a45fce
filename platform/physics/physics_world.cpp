// Sections: helpers (contact and ray collectors, waking neighbours); Shapes (collider shapes for the
// simulation); Lifetime (the one world, its pools); Registration and marks (colliders and bodies join
// and leave, and mark what changed); Sync (what was marked reaches the simulation before a step);
// Settings (constraints, mass, kinematic state as the simulation's flags); Step (drag, parked bodies,
// the write-back of poses); Trigger contacts (pairs that began to touch, delivered after the step);
// Queries (overlaps and rays).
#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <cstring>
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
        position = t->localPosition() + t->localRotation() * (t->localScale() * position);
        rotation = t->localRotation() * rotation;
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

// Wakes every body whose bounds meet those of `object`: what rested on it must notice that it went.
void WakeNeighbours(btCollisionWorld& world, const btCollisionObject& object) {
    class Waker : public btBroadphaseAabbCallback {
      public:
        explicit Waker(const btCollisionObject& self) : self(&self) {}
        bool process(const btBroadphaseProxy* proxy) override {
            auto* other = static_cast<btCollisionObject*>(proxy->m_clientObject);
            if (other != self && btRigidBody::upcast(other) != nullptr)
                PhysicsWorld::Wake(*static_cast<Rigidbody*>(other->getUserPointer()));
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

// What a body's settings make it for Bullet.
BodyKind KindOf(const Rigidbody& body) {
    if (body.isKinematic()) return BodyKind::Kinematic;
    return HasAll(body.constraints(), RigidbodyConstraints::FreezeAll) ? BodyKind::Parked : BodyKind::Dynamic;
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

namespace {
// Bullet's default pools hold 4,096 contact manifolds and pair algorithms (4.4 MB, cleared when
// made); a level has a few hundred touching pairs at most, and a pool that runs out takes from the
// heap, so small pools only save the start-up.
btDefaultCollisionConstructionInfo SmallPools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
}
}  // namespace

PhysicsWorld::PhysicsWorld()
    : configuration(std::make_unique<btDefaultCollisionConfiguration>(SmallPools())),
      dispatcher(std::make_unique<btCollisionDispatcher>(configuration.get())),
      broadphase(std::make_unique<Broadphase>()),
      solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      bullet(
          std::make_unique<Dynamics>(dispatcher.get(), broadphase.get(), solver.get(), configuration.get())) {
    bullet->setGravity(btVector3(0, 0, 0));  // each body gets its own (see ApplySettings)
    bullet->setForceUpdateAllAabbs(false);   // what moves outside Bullet updates its own bounds
    bullet->getPairCache()->setOverlapFilterCallback(&contactFilter);
    // New pairs are looked for once per step, tree against tree, rather than each time a moving body
    // leaves its bounds (twice a step for most thrown pieces: the step's swept bounds, the write-back).
    broadphase->m_deferedcollide = true;
    // Bounds of where each body is, not swept on to where it would go: without continuous collision (no
    // body here has a threshold for it) contacts come from the poses at the start of the step, which the
    // unswept bounds (with Bullet's contact margin) already hold. They are also the bounds the write-back
    // leaves, so a body's next step finds them unchanged instead of moving it in the tree.
    bullet->getDispatchInfo().m_useContinuous = false;
    // Trigger tests and overlap queries ask Bullet for closest points, which it answers for two boxes
    // with its general convex test (a costly penetration search for a box sunk into another, like the
    // knife in the track each step). Its box-box test, which the simulation itself uses, answers the
    // same question directly.
    dispatcher->registerClosestPointsCreateFunc(
        BOX_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE,
        configuration->getCollisionAlgorithmCreateFunc(BOX_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE));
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

// ---- Registration and marks ----

int32_t& PhysicsWorld::OnSlot(Collider& c) {
    return c.binding->onSlot;
}
int32_t& PhysicsWorld::MarkedSlot(Collider& c) {
    return c.binding->markedSlot;
}
int32_t& PhysicsWorld::OnSlot(Rigidbody& b) {
    return b.binding->onSlot;
}
int32_t& PhysicsWorld::MarkedSlot(Rigidbody& b) {
    return b.binding->markedSlot;
}
int32_t& PhysicsWorld::MovingSlot(Rigidbody& b) {
    return b.binding->movingSlot;
}
int32_t& PhysicsWorld::PendingSlot(Rigidbody& b) {
    return b.binding->pendingSlot;
}
int32_t& PhysicsWorld::TickingSlot(Rigidbody& b) {
    return b.binding->tickingSlot;
}

void ColliderBinding::OnTransformChanged() {
    PhysicsWorld::Mark(*owner);
}

void RigidbodyBinding::OnTransformChanged() {
    PhysicsWorld::Mark(*owner);
}

void PhysicsWorld::Mark(Collider& collider) {
    if (PhysicsWorld* world = collider.binding->world.get()) world->marked.Include(collider);
}

void PhysicsWorld::Mark(Rigidbody& body) {
    if (PhysicsWorld* world = body.binding->world.get()) world->markedBodies.Include(body);
}

void PhysicsWorld::MarkAll() {
    for (Collider* c : colliders)
        marked.Include(*c);
    for (Rigidbody* b : bodies)
        markedBodies.Include(*b);
}

void PhysicsWorld::Register(Collider& collider) {
    ColliderBinding& c = *collider.binding;
    colliders.Add(collider);
    c.order = ++collidersSwitchedOn;
    collider.transform().AddListener(c);
    marked.Add(collider);
}

void PhysicsWorld::Unregister(Collider& collider) {
    Detach(collider);
    collider.transform().RemoveListener(*collider.binding);
    colliders.Remove(collider);
    marked.Remove(collider);
    const uint64_t id = Key(collider, collider).a;
    std::erase_if(touching, [id](const PairKey& k) { return k.a == id || k.b == id; });
}

void PhysicsWorld::Register(Rigidbody& body) {
    bodies.Add(body);
    // Colliders on its object and below may belong to it now: the next sync looks at them again.
    RecheckColliders(body.gameObject());
    RigidbodyBinding& b = *body.binding;
    b.shapeDirty = true;
    b.written.reset();
    b.lastWrite.reset();
    b.placedVersion = 0;
    b.writePending = false;
    b.order = ++bodiesSwitchedOn;
    body.transform().AddListener(b);
    SetState(body, BodyState::Waiting);
    if (b.movePosition || b.moveRotation) ListPending(body);  // moved while it was off
}

void PhysicsWorld::Unregister(Rigidbody& body) {
    RigidbodyBinding& b = *body.binding;
    SetState(body, BodyState::Off);
    for (Collider* c : b.colliders)
        Unbuild(*c);  // they stand alone, or join another body, at the next sync
    b.colliders.clear();
    ResetShape(body);
    b.movePosition.reset();
    b.moveRotation.reset();
    b.writePending = false;
    pending.Remove(body);
    markedBodies.Remove(body);
    body.transform().RemoveListener(b);
    bodies.Remove(body);
}

void PhysicsWorld::RecheckColliders(const GameObject& g) {
    for (Collider* c : g.GetComponents<Collider>())
        Mark(*c);
    const Transform& t = g.transform();
    for (int i = 0; i < t.childCount(); ++i)
        if (const GameObject* child = t.GetChild(i)->gameObject()) RecheckColliders(*child);
}

void PhysicsWorld::Detach(Collider& collider) {
    ColliderBinding& c = *collider.binding;
    if (c.built && c.built->body != nullptr) {
        Rigidbody& body = *c.built->body;
        RigidbodyBinding& b = *body.binding;
        RemoveFromWorld(body);  // out while its compound changes; the next sync puts it back
        b.compound->removeChildShape(c.shape.get());
        b.body->setCollisionShape(b.compound.get());  // it may have collided as this very shape
        ++shapesVersion;
        std::erase(b.colliders, &collider);
        b.shapeDirty = true;
        Mark(body);
    }
    if (c.inWorld) {
        WakeNeighbours(*bullet, *c.object);
        if (c.built->trigger) {
            bullet->removeCollisionObject(c.object.get());
            std::erase(triggers, &collider);
        } else {
            broadphase->RemoveFixed(*c.object, dispatcher.get());
        }
        c.inWorld = false;
    }
    Unbuild(collider);
}

void PhysicsWorld::Unbuild(Collider& collider) {
    collider.binding->built.reset();
    Mark(collider);  // built again at the next sync, alone or in a body
}

// ---- Sync ----

namespace {
// Bit for bit: the same bits give the same results (0 and -0 differ here, which only costs a look).
template <class T>
bool SameBits(const T& a, const T& b) {
    return __builtin_memcmp(&a, &b, sizeof(T)) == 0;
}
bool SameBits(glm::vec3 a, glm::vec3 b) {  // memcmp of 12 bytes is not always inlined
    uint32_t x[3], y[3];
    std::memcpy(x, &a, sizeof(x));
    std::memcpy(y, &b, sizeof(y));
    return ((x[0] ^ y[0]) | (x[1] ^ y[1]) | (x[2] ^ y[2])) == 0;
}
static_assert(sizeof(ColliderShape) == sizeof(ColliderShape::Kind) + 7 * sizeof(float),
              "no padding to compare");
}  // namespace

void PhysicsWorld::Sync() {
    Transform::DeliverChanges();  // what moved marks its colliders and bodies
    const Rules settings = Rules::Now();
    if (settings.version != seen.version || !SameBits(settings.gravity, seen.gravity)) {
        MarkAll();
        seen = settings;
    }
    pass = Transform::BeginVersionPass();  // nothing below moves a transform
    // In the order they were switched on, as a look at every one of them would go.
    marked.Sort([](const Collider* x, const Collider* y) { return x->binding->order < y->binding->order; });
    for (Collider* c : marked)
        SyncCollider(*c, settings.version);
    for (Collider* c : marked)
        PlaceCollider(*c);
    marked.Clear();
    markedBodies.Sort(
        [](const Rigidbody* x, const Rigidbody* y) { return x->binding->order < y->binding->order; });
    for (size_t i = 0; i < markedBodies.size(); ++i) {
        Rigidbody& body = *markedBodies[i];
        const RigidbodyBinding& b = *body.binding;
        if (!AsApplied(body, settings) || b.shapeDirty || !b.InWorld()) SyncBody(body, settings);
        if (b.movePosition || b.moveRotation ||
            b.placedVersion != body.gameObject().transform().worldVersion(pass))
            PlaceBody(body);
    }
    markedBodies.Clear();
    broadphase->Tidy();
}

void PhysicsWorld::SyncCollider(Collider& collider, uint32_t rules) {
    ColliderBinding& c = *collider.binding;
    ColliderBuild want;
    want.shape = collider.LocalShape();
    want.scale = glm::abs(collider.transform().lossyScale());
    want.trigger = collider.isTrigger();
    want.layer = collider.gameObject().layer();
    want.rules = rules;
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
    ++shapesVersion;
    c.shape->setUserPointer(&collider);
    if (want.body != nullptr) {
        RigidbodyBinding& b = *want.body->binding;
        b.colliders.push_back(&collider);
        b.shapeDirty = true;
        Mark(*want.body);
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
        // A static collider stands among the standing objects (see Broadphase) and is asleep for
        // Bullet: it never moves in a step, and a sleeping body on it needs no contact. A trigger is an
        // object of the world that stays awake: Bullet tests no shapes of two sleeping objects, and
        // the trigger's own contact test must see sleeping and parked bodies.
        if (want.trigger)
            bullet->addCollisionObject(c.object.get(), -1, -1);
        else
            broadphase->AddFixed(*c.object, dispatcher.get());
        c.object->forceActivationState(want.trigger ? ACTIVE_TAG : ISLAND_SLEEPING);
        c.inWorld = true;
        if (want.trigger) {
            // Kept in the order they were switched on: triggers test their contacts in that order.
            const auto later =
                std::upper_bound(triggers.begin(), triggers.end(), c.order,
                                 [](uint64_t order, const Collider* x) { return order < x->binding->order; });
            triggers.insert(later, &collider);
        }
    }
}

void PhysicsWorld::SyncBody(Rigidbody& body, const Rules& rules) {
    ApplySettings(body, rules);
    RigidbodyBinding& b = *body.binding;
    if (b.shapeDirty) {
        RemoveFromWorld(body);
        auto compound = std::make_unique<btCompoundShape>();
        for (Collider* c : b.colliders)
            compound->addChildShape(c->binding->built->offset.ToBullet(), c->binding->shape.get());
        // A body made of one collider at its own origin (every soap piece) collides as that shape:
        // the same geometry without the compound's per-child bounds and collision dispatch. The
        // compound still gives its mass and inertia, so the motion is the same.
        const bool single = b.colliders.size() == 1 && b.colliders[0]->binding->built->offset == Pose{};
        b.body->setCollisionShape(single ? b.colliders[0]->binding->shape.get()
                                         : static_cast<btCollisionShape*>(compound.get()));
        b.compound = std::move(compound);
        ++shapesVersion;
        b.shapeDirty = false;
        UpdateMass(body);
    }
    if (!b.InWorld()) AddToWorld(body);
}

void PhysicsWorld::PlaceCollider(Collider& collider) {
    ColliderBinding& c = *collider.binding;
    if (!c.built || c.built->body != nullptr) return;
    const Transform& t = collider.transform();
    const uint64_t version = t.worldVersion(pass);
    if (c.placed && c.placedVersion == version) return;
    c.placedVersion = version;
    const Pose pose{t.TransformPoint(c.built->shape.center), t.rotation()};
    if (c.placed && *c.placed == pose) return;
    c.object->setWorldTransform(pose.ToBullet());
    if (c.inWorld) bullet->updateSingleAabb(c.object.get());
    c.placed = pose;
}

void PhysicsWorld::PlaceBody(Rigidbody& body) {
    RigidbodyBinding& b = *body.binding;
    const Transform& t = body.gameObject().transform();
    const bool moving = b.movePosition || b.moveRotation;
    const uint64_t version = t.worldVersion(pass);
    if (!moving && b.placedVersion == version) return;  // as it was when Bullet last matched it
    const Pose now{t.position(), t.rotation()};
    const Pose current = Pose::Of(b.body->getWorldTransform());
    if (b.Kinematic()) {
        // Where the transform (or a pending move) says; Bullet works out the velocity from the change.
        const Pose target{b.movePosition.value_or(now.position), b.moveRotation.value_or(now.rotation)};
        if (target != current) {
            b.body->setWorldTransform(target.ToBullet());
            if (b.InWorld()) bullet->updateSingleAabb(b.body.get());
        }
    } else if (moving) {
        const Pose target{b.movePosition.value_or(current.position),
                          b.moveRotation.value_or(current.rotation)};
        if (target != current) Teleport(body, target);
    } else if (!b.written || *b.written != now) {
        Teleport(body, now);  // code moved the transform (or the body is new)
        b.written = now;
    }
    // A pending move leaves Bullet somewhere else than the transform until the write-back.
    b.placedVersion = moving ? 0 : version;
}

void PhysicsWorld::Teleport(Rigidbody& body, const Pose& pose) {
    RigidbodyBinding& b = *body.binding;
    btRigidBody& rb = *b.body;
    rb.setWorldTransform(pose.ToBullet());
    rb.setInterpolationWorldTransform(rb.getWorldTransform());
    Wake(body);
    if (b.InWorld()) {
        bullet->updateSingleAabb(&rb);
        // A body that moves wakes the bodies its bounds meet where it is now (they share an island with
        // it in the next step); a parked body is in no island, so it wakes them itself.
        if (b.Parked()) WakeNeighbours(*bullet, rb);
    }
    b.writePending = true;
    ListPending(body);
}

void PhysicsWorld::AddToWorld(Rigidbody& body) {
    RigidbodyBinding& b = *body.binding;
    PlaceBody(body);
    b.body->setInterpolationWorldTransform(b.body->getWorldTransform());
    b.body->setUserIndex(b.layer);
    SetState(body, b.Kinematic() ? BodyState::Kinematic : b.Parked() ? BodyState::Parked : BodyState::Moving);
}

void PhysicsWorld::RemoveFromWorld(Rigidbody& body) {
    if (body.binding->InWorld()) SetState(body, BodyState::Waiting);
}

void PhysicsWorld::SetState(Rigidbody& body, BodyState to) {
    RigidbodyBinding& b = *body.binding;
    const BodyState from = b.state;
    if (from == to) return;
    // Out of what the old state put it in.
    if (b.InWorld()) {
        WakeNeighbours(*bullet, *b.body);
        if (from == BodyState::Parked)
            broadphase->RemoveFixed(*b.body, dispatcher.get());
        else
            bullet->removeRigidBody(b.body.get());
    }
    if (from == BodyState::Moving) moving.Remove(body);
    if (from == BodyState::Parked) ticking.Remove(body);
    b.state = to;
    // Into what the new one asks for.
    switch (to) {
        case BodyState::Off:
            break;
        case BodyState::Waiting:
            markedBodies.Include(body);  // the next sync builds and adds it
            break;
        case BodyState::Moving:
            bullet->addRigidBody(b.body.get(), -1, -1);
            moving.Add(body);
            Wake(body);
            break;
        case BodyState::Kinematic:
            bullet->addRigidBody(b.body.get(), -1, -1);
            b.body->forceActivationState(DISABLE_DEACTIVATION);
            break;
        case BodyState::Parked:
            // Among the standing objects, asleep, in no island: what the world does for a static body.
            broadphase->AddFixed(*b.body, dispatcher.get());
            b.body->setActivationState(ISLAND_SLEEPING);
            b.body->setIslandTag(-1);
            b.body->setCompanionId(-2);
            Wake(body);
            break;
    }
}

void PhysicsWorld::ResetShape(Rigidbody& body) {
    RigidbodyBinding& b = *body.binding;
    auto empty = std::make_unique<btCompoundShape>();
    b.body->setCollisionShape(empty.get());
    b.compound = std::move(empty);
    b.shapeDirty = true;
    ++shapesVersion;
}

// ---- Settings ----

PhysicsWorld::Rules PhysicsWorld::Rules::Now() {
    return {CollisionRulesVersion(), Physics::gravity()};
}

void PhysicsWorld::ApplySettings(Rigidbody& body) {
    ApplySettings(body, Rules::Now());
}

bool PhysicsWorld::AsApplied(const Rigidbody& body, const Rules& now) {
    const RigidbodyBinding& b = *body.binding;
    const glm::vec3 gravity = body.useGravity() && !body.isKinematic() ? now.gravity : glm::vec3(0.0f);
    return b.kind == KindOf(body) && b.layer == body.gameObject().layer() && b.rules == now.version &&
           b.mass == std::max(body.mass(), 1e-7f) && b.constraints == body.constraints() && b.gravitySet &&
           SameBits(b.gravity, gravity);
}

void PhysicsWorld::ApplySettings(Rigidbody& body, const Rules& now) {
    if (AsApplied(body, now)) return;  // every sync asks every body; nearly always nothing changed
    RigidbodyBinding& b = *body.binding;
    btRigidBody& rb = *b.body;
    const float mass = std::max(body.mass(), 1e-7f);
    const int layer = body.gameObject().layer();
    const uint32_t rules = now.version;
    const BodyKind kind = KindOf(body);
    const bool gravityOn = body.useGravity() && !body.isKinematic();
    const bool first = b.kind == BodyKind::Unset;

    const bool kindChanged = b.kind != kind;
    if (kindChanged || b.layer != layer || b.rules != rules) {
        // Bullet files bodies by kind and layer when they are added: take it out, the next sync puts it back.
        if (b.world) b.world->RemoveFromWorld(body);
        b.layer = layer;
        b.rules = rules;
        if (kindChanged) {
            // A parked body's sleep is kept apart from Bullet's; it carries over either way.
            const bool parked = kind == BodyKind::Parked;
            if (parked && !b.Parked()) {
                b.parkedState =
                    rb.getActivationState() == DISABLE_DEACTIVATION ? ACTIVE_TAG : rb.getActivationState();
                b.parkedTime = rb.getDeactivationTime();
                // It stands still from now on (a kinematic body leaves the velocity of its last move).
                rb.setLinearVelocity(btVector3(0, 0, 0));
                rb.setAngularVelocity(btVector3(0, 0, 0));
            } else if (!parked && b.Parked()) {
                rb.forceActivationState(b.parkedState);
                rb.setDeactivationTime(b.parkedTime);
            }
            b.kind = kind;
            int flags = rb.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
            if (b.Kinematic()) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
            rb.setCollisionFlags(flags);
            if (!b.Kinematic() && rb.getActivationState() == DISABLE_DEACTIVATION)
                rb.forceActivationState(ACTIVE_TAG);
            b.mass = mass;
            UpdateMass(body);
            b.placedVersion = 0;
        }
    }
    if (mass != b.mass) {
        b.mass = mass;
        UpdateMass(body);
    }
    if (first || body.constraints() != b.constraints) {
        b.constraints = body.constraints();
        const auto free = [&](RigidbodyConstraints axis) {
            return HasAll(body.constraints(), axis) ? 0.0f : 1.0f;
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
        Wake(body);
    }
    const glm::vec3 gravity = gravityOn ? now.gravity : glm::vec3(0.0f);
    if (!b.gravitySet || !SameBits(b.gravity, gravity)) {
        rb.setGravity(ToBullet(gravity));
        b.gravity = gravity;
        b.gravitySet = true;
    }
}

void PhysicsWorld::Wake(Rigidbody& body) {
    RigidbodyBinding& b = *body.binding;
    if (!b.Parked()) {
        b.body->activate(true);
        return;
    }
    b.parkedState = ACTIVE_TAG;
    b.parkedTime = 0.0f;
    if (b.state == BodyState::Parked) b.world->ticking.Include(body);
}

void PhysicsWorld::NoteMove(Rigidbody& body) {
    ListPending(body);
}

void PhysicsWorld::ListPending(Rigidbody& body) {
    RigidbodyBinding& b = *body.binding;
    if (!b.world) return;  // a body switched off is listed when it comes back on
    b.world->pending.Include(body);
    b.world->markedBodies.Include(body);  // the next sync places it
}

void PhysicsWorld::UpdateMass(Rigidbody& body) {
    RigidbodyBinding& b = *body.binding;
    btRigidBody& rb = *b.body;
    if (b.Kinematic()) {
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
        // The gyroscopic torque (w x Iw) is zero for a body that turns the same about every axis (a cube
        // or a ball, like the soap pieces), so Bullet's per-step solve for it is left out for those.
        const bool isotropic = inertia.x() == inertia.y() && inertia.y() == inertia.z();
        int bodyFlags = rb.getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY;
        if (!isotropic) bodyFlags |= BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY;
        rb.setFlags(bodyFlags);
        // A parked body keeps its mass, so that what hits it gets the answer a frozen body gives, and is
        // static for Bullet all the same (setMassProps clears the flag for a non-zero mass).
        if (b.Parked()) rb.setCollisionFlags(rb.getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
    }
    rb.updateInertiaTensor();
    // Bullet keeps gravity as a force: give it again for the new mass.
    b.gravitySet = false;
}

// ---- Step ----

void PhysicsWorld::Step(float dt) {
    Sync();
    ApplyDrag(dt);
    bullet->stepSimulation(dt, 0, dt);
    TickParked(dt);
    WriteBack();
    pass = Transform::BeginVersionPass();  // the write-back moved transforms
    for (Collider* c : triggers)
        PlaceCollider(*c);  // triggers on bodies follow them
    FindEnters();
    DeliverEnters();
}

void PhysicsWorld::ApplyDrag(float dt) {
    for (Rigidbody* body : moving) {
        btRigidBody& rb = *body->binding->body;
        if (!rb.isActive()) continue;
        if (body->drag > 0.0f) rb.setLinearVelocity(rb.getLinearVelocity() / (1.0f + body->drag * dt));
        if (body->angularDrag > 0.0f)
            rb.setAngularVelocity(rb.getAngularVelocity() / (1.0f + body->angularDrag * dt));
    }
}

void PhysicsWorld::TickParked(float dt) {
    // What Bullet does for a body alone in its island: it rests (a parked body never moves) until it
    // has rested longer than the deactivation time, wants to sleep, and sleeps in the step after that.
    const bool sleeps = !gDisableDeactivation && gDeactivationTime != 0.0f;
    for (size_t i = 0; i < ticking.size();) {
        Rigidbody& body = *ticking[i];
        RigidbodyBinding& b = *body.binding;
        if (b.parkedState == WANTS_DEACTIVATION) {
            b.parkedState = ISLAND_SLEEPING;
        } else if (b.parkedState == ACTIVE_TAG && sleeps) {
            b.parkedTime += dt;
            if (b.parkedTime > gDeactivationTime) b.parkedState = WANTS_DEACTIVATION;
        }
        if (b.parkedState == ISLAND_SLEEPING)
            ticking.Remove(body);  // the last one takes its place: look at this place again
        else
            ++i;
    }
}

void PhysicsWorld::WriteBack() {
    // Only bodies Bullet may have moved (awake dynamic ones), teleported ones and pending moves can
    // have anything to write; a body that ends the step asleep was not moved in it.
    writeOrder.clear();
    for (Rigidbody* body : moving)
        if (!pending.Contains(*body) && body->binding->body->isActive())
            writeOrder.push_back({Depth(body->transform()), body->binding->order, body});
    for (Rigidbody* body : pending)
        if (body->binding->InWorld())
            writeOrder.push_back({Depth(body->transform()), body->binding->order, body});
    // Parents first: a parent's write moves its children, which then write their own pose over it.
    std::sort(writeOrder.begin(), writeOrder.end(), [](const Write& x, const Write& y) {
        return x.depth != y.depth ? x.depth < y.depth : x.order < y.order;
    });
    // A version pass per depth: the writes at one depth move no transform above it, so the parents'
    // versions are worked out once for all their bodies (each body asks for its own only once, after
    // its write).
    int passDepth = -1;
    uint64_t writePass = 0;
    for (const Write& write : writeOrder) {
        if (write.depth != passDepth) {
            passDepth = write.depth;
            writePass = Transform::BeginVersionPass();
        }
        Rigidbody* body = write.body;
        RigidbodyBinding& b = *body->binding;
        Transform& t = body->transform();
        b.writePending = false;
        const bool moved = b.movePosition || b.moveRotation;
        if (b.Kinematic()) {
            if (b.movePosition) t.SetPosition(*b.movePosition);
            if (b.moveRotation) t.SetRotation(*b.moveRotation);
        } else {
            // Bullet's bounds are from before the step; the trigger tests below need them where it ended.
            if (!b.Parked() && b.body->isActive()) {
                bullet->updateSingleAabb(b.body.get());
                b.body->setUserIndex2(kBoundsFresh);  // the next step need not work them out again
            }
            // A body that has not moved since its last write (one at rest) leaves its transform alone.
            const btTransform& now = b.body->getWorldTransform();
            if (b.lastWrite && *b.lastWrite == now) continue;
            b.written = WritePose(t, Pose::Of(now), writePass);
            b.lastWrite = now;
            b.placedVersion = t.worldVersion(writePass);  // the pose just written is what the next sync finds
            b.movePosition.reset();
            b.moveRotation.reset();
            continue;
        }
        b.movePosition.reset();
        b.moveRotation.reset();
        if (moved) {
            b.written = Pose{t.position(), t.rotation()};
            // A kinematic body's move may not come back exactly from its transform: the next sync looks.
            b.placedVersion = 0;
            markedBodies.Include(*body);
        }
    }
    // What is still waiting (a body out of the Bullet world, a move that had nothing to do) stays listed.
    for (size_t i = 0; i < pending.size();) {
        Rigidbody& body = *pending[i];
        const RigidbodyBinding& b = *body.binding;
        if (b.writePending || b.movePosition || b.moveRotation)
            ++i;
        else
            pending.Remove(body);  // the last one takes its place: look at this place again
    }
}

Pose PhysicsWorld::WritePose(Transform& t, const Pose& pose, uint64_t versionPass) {
    const Transform* parent = t.parent();
    if (parent == nullptr) {
        t.SetLocalPoseFromOwnListener(pose.position, pose.rotation);
        return pose;
    }
    // The pieces of a block share their parent: work its pose out once for all of them.
    const uint64_t version = parent->worldVersion(versionPass);
    if (frame.parent != parent || frame.version != version) {
        frame.parent = parent;
        frame.version = version;
        frame.toWorld = parent->localToWorldMatrix();
        frame.toLocal = glm::inverse(frame.toWorld);
        frame.rotation = parent->rotation();
    }
    // Transform's own SetPosition and SetRotation, then position() and rotation(), step by step.
    t.SetLocalPoseFromOwnListener(glm::vec3(frame.toLocal * glm::vec4(pose.position, 1.0f)),
                                  glm::inverse(frame.rotation) * pose.rotation);
    return {glm::vec3(frame.toWorld * glm::vec4(t.localPosition(), 1.0f)),
            frame.rotation * t.localRotation()};
}

void PhysicsWorld::Dynamics::saveKinematicState(btScalar timeStep) {
    // Bullet looks through every collision object for the kinematic bodies (which work out their
    // velocity from how they were moved); they are all among the non-static bodies.
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject())
            body->saveKinematicState(timeStep);
    }
}

void PhysicsWorld::Dynamics::updateAabbs() {
    // Bullet works out the bounds of every awake object at the start of a step. Those of a body the
    // write-back has just given them are still right: between the two only code of ours moves objects in
    // Bullet, and it gives them their bounds at once. The mark holds only until this pass.
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        btCollisionObject* object = m_collisionObjects[i];
        const bool fresh = object->getUserIndex2() == kBoundsFresh;
        object->setUserIndex2(0);
        if ((m_forceUpdateAllAabbs || object->isActive()) && !fresh) updateSingleAabb(object);
    }
}

void PhysicsWorld::Dynamics::createPredictiveContacts(btScalar timeStep) {
    // Bullet predicts every awake body's motion here to find the ones that move further in a step than
    // their continuous-collision threshold. No body here has one, so only what that pass also does to
    // every body is left.
    (void)timeStep;
    releasePredictiveContacts();
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
        m_nonStaticRigidBodies[i]->setHitFraction(1.0f);
}

void PhysicsWorld::Dynamics::predictUnconstraintMotion(btScalar timeStep) {
    // Bullet damps every body here and predicts where it goes for the interpolated pose. Only motion
    // states (which we do not use), swept bounds and continuous collision (both off) read that pose, so
    // it is not predicted. The damping keeps zero at zero, and scales by exactly 1 without damping: drag
    // is ours (ApplyDrag) and Bullet's own damping is never set.
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (body->isStaticOrKinematicObject()) continue;
        if (!body->isActive() && body->getLinearVelocity().isZero() && body->getAngularVelocity().isZero())
            continue;
        if (body->getLinearDamping() != 0.0f || body->getAngularDamping() != 0.0f)
            body->applyDamping(timeStep);
    }
}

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
