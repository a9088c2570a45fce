// Sections: Lifetime (the one world, its pools); Registration and marks (colliders and bodies join
// and leave, and mark what changed); Step (drag, parked bodies, the write-back of poses, Bullet's
// per-step passes trimmed). The sync and the settings are in physics_world_sync.cpp, the trigger
// contacts and the queries in physics_world_contacts.cpp.
#include "platform/physics/physics_world.h"

#include <algorithm>
#include <utility>

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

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

int Depth(const Transform& t) {
    int depth = 0;
    for (const Transform* p = t.parent(); p != nullptr; p = p->parent())
        ++depth;
    return depth;
}

// Scratch list of a pair's contact manifolds, kept to spare an allocation per pair.
btManifoldArray& KeptManifolds() {
    static btManifoldArray manifolds;
    return manifolds;
}

}  // namespace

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
    dispatcher->setNearCallback(&FindContacts);
    bullet->setGravity(btVector3(0, 0, 0));  // each body gets its own (see ApplySettings)
    // Four solver rounds instead of Bullet's usual ten: what touches here is a thrown piece against the
    // track or a standing piece, never a stack, and four rounds settle that the same to the eye.
    bullet->getSolverInfo().m_numIterations = 4;
    // One solve of every contact a step instead of one per island of touching bodies: the islands here
    // are a thrown piece or two against the track or a standing piece, and sorting the contacts by
    // island and setting the solver up for each cost more than the solve itself. Islands still decide
    // which bodies sleep.
    bullet->getSimulationIslandManager()->setSplitIslands(false);
    bullet->setForceUpdateAllAabbs(false);  // what moves outside Bullet updates its own bounds
    bullet->getPairCache()->setOverlapFilterCallback(&contactFilter);
    // New pairs are looked for once per step, tree against tree, rather than each time a moving body
    // leaves its bounds (twice a step for most thrown pieces: the step's swept bounds, the write-back).
    broadphase->m_deferedcollide = true;
    // A moving body's box in the tree reaches half its size ahead along the way it moves, so that a
    // thrown piece moves it in the tree every few steps instead of every step.
    broadphase->m_prediction = 0.5f;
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
    return Collides(*static_cast<const btCollisionObject*>(p0->m_clientObject),
                    *static_cast<const btCollisionObject*>(p1->m_clientObject));
}

bool PhysicsWorld::Collides(const btCollisionObject& a, const btCollisionObject& b) {
    // Triggers find their contacts with their own tests; two unmoving objects never need a contact.
    if (!a.hasContactResponse() || !b.hasContactResponse()) return false;
    if (a.isStaticOrKinematicObject() && b.isStaticOrKinematicObject()) return false;
    if (!a.checkCollideWith(&b) || !b.checkCollideWith(&a)) return false;
    return !Physics::GetIgnoreLayerCollision(a.getUserIndex(), b.getUserIndex());
}

void PhysicsWorld::FindContacts(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                const btDispatcherInfo& info) {
    const btBroadphaseProxy& p0 = *pair.m_pProxy0;
    const btBroadphaseProxy& p1 = *pair.m_pProxy1;
    const auto* a = static_cast<const btCollisionObject*>(p0.m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(p1.m_clientObject);
    // A pair stays in the trees' list while their roomier boxes meet (a thrown piece's reaches ahead
    // of it), which for two boxes is most often while they are still apart. Their bounds in the
    // trees (where they are now, grown by the contact threshold) not meeting, Bullet's box test would
    // find no contact: what it does then is bring the contacts kept from earlier steps up to date
    // (dropping those the bodies have moved away from), so that is all that is done.
    if (a->getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE &&
        b->getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE &&
        !TestAabbAgainstAabb2(p0.m_aabbMin, p0.m_aabbMax, p1.m_aabbMin, p1.m_aabbMax) &&
        dispatcher.needsCollision(a, b)) {
        if (pair.m_algorithm == nullptr) return;  // nothing kept: its test waits until they are near
        btManifoldArray& manifolds = KeptManifolds();
        manifolds.resize(0);
        pair.m_algorithm->getAllContactManifolds(manifolds);
        for (int i = 0; i < manifolds.size(); ++i) {
            btPersistentManifold& m = *manifolds[i];
            if (m.getNumContacts() > 0)
                m.refreshContactPoints(m.getBody0()->getWorldTransform(), m.getBody1()->getWorldTransform());
        }
        return;
    }
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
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
        WakeNeighbours(*c.object);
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

void PhysicsWorld::WakeNeighbours(const btCollisionObject& object) {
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
    // A body in free flight is awake and has no time at rest to start again: waking it changes nothing.
    broadphase->AabbTestButFlying(min - slack, max + slack, waker);
}

// ---- Step ----

void PhysicsWorld::Step(float dt) {
    Sync();
    ApplyDrag(dt);
    Fly(dt);
    bullet->stepSimulation(dt, 0, dt);
    for (Rigidbody* body : resting)
        EndFlight(*body);  // after Bullet's step, which must not move them again
    resting.clear();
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

bool PhysicsWorld::MayFly(const RigidbodyBinding& b) {
    const btRigidBody& rb = *b.body;
    // Awake and not resting by Bullet's measure (a resting body's time towards sleep is Bullet's to
    // keep), free on every axis (the factors of a frozen axis are the solver's), a stray.
    return b.kind == BodyKind::Dynamic && b.constraints == RigidbodyConstraints::None &&
           rb.getActivationState() == ACTIVE_TAG && rb.getDeactivationTime() == 0.0f &&
           Broadphase::IsStray(rb);
}

bool PhysicsWorld::NearAnything(RigidbodyBinding& b) {
    class Finder : public btBroadphaseAabbCallback {
      public:
        explicit Finder(const btCollisionObject& self) : self(&self) {}
        bool process(const btBroadphaseProxy* proxy) override {
            const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            if (other == self || !Collides(*self, *other)) return true;
            found = true;
            return false;
        }
        bool found = false;

      private:
        const btCollisionObject* self;
    };
    const btRigidBody& body = *b.body;
    // Bullet finds contacts from the poses at the start of a step, between shapes nearer than the
    // contact threshold (the smaller of the two shapes', so at most this body's own): bounds grown by
    // that and a little more that meet nobody's bounds in the trees leave it none in the coming step.
    // Its bounds in the broadphase are where it is now (the write-back, a teleport or its joining the
    // world put them there; mostly grown by Bullet's contact threshold already, but not always).
    const btCollisionShape& shape = *body.getCollisionShape();
    const btScalar reach =
        std::max(shape.getContactBreakingThreshold(gContactBreakingThreshold), gContactBreakingThreshold) +
        0.01f;
    const btBroadphaseProxy& proxy = *body.getBroadphaseHandle();
    const btVector3 min = proxy.m_aabbMin - btVector3(reach, reach, reach);
    const btVector3 max = proxy.m_aabbMax + btVector3(reach, reach, reach);
    Finder finder(body);
    // What moves is looked at every step; it is little, and most of it (triggers) collides with nothing.
    if (movers.size() <= kMoversListed && reach <= kMostReach) {
        for (const btBroadphaseProxy* other : movers)
            if (TestAabbAgainstAabb2(min, max, other->m_aabbMin, other->m_aabbMax) &&
                other->m_clientObject != &body &&
                Collides(body, *static_cast<const btCollisionObject*>(other->m_clientObject)))
                return true;
    } else {
        broadphase->AabbTestMoving(min, max, finder);
        if (finder.found) return true;
    }
    // Strays are never paired with strays (see Broadphase), so Bullet gives it no contact with any.
    // The standing tree, the largest, is searched with a box that holds the body's way over the next
    // few steps, and not again while the body stays inside it and nothing joins the tree.
    const uint64_t version = broadphase->StandingVersion();
    if (b.clearVersion == version && b.clearMin.x() <= min.x() && b.clearMin.y() <= min.y() &&
        b.clearMin.z() <= min.z() && max.x() <= b.clearMax.x() && max.y() <= b.clearMax.y() &&
        max.z() <= b.clearMax.z())
        return false;
    b.clearVersion = 0;
    if (b.owner->drag == 0.0f && body.getTotalForce().isZero()) {
        WayAhead(body, reach, b.clearMin, b.clearMax);
        broadphase->AabbTestStanding(b.clearMin, b.clearMax, finder);
        if (!finder.found) {
            b.clearVersion = version;
            return false;
        }
        finder.found = false;
    }
    broadphase->AabbTestStanding(min, max, finder);
    return finder.found;
}

void PhysicsWorld::WayAhead(const btRigidBody& body, btScalar reach, btVector3& min, btVector3& max) const {
    // Where the body's centre goes, falling from where it is at its speed (the steps add gravity to the
    // velocity before they move the body, which puts it at most g dt T / 2 lower than the smooth fall),
    // swept by the sphere round its shape in any pose.
    btVector3 centre;
    btScalar radius;
    body.getCollisionShape()->getBoundingSphere(centre, radius);
    const btVector3 from = body.getWorldTransform() * centre;
    const btVector3& v = body.getLinearVelocity();
    const btVector3& g = body.getGravity();
    const btScalar dt = stepTime;
    const btScalar ahead = kClearSteps * dt;
    const btVector3 to = from + v * ahead + g * (0.5f * ahead * ahead);
    min = from;
    max = from;
    min.setMin(to);
    max.setMax(to);
    for (int i = 0; i < 3; ++i) {
        if (g[i] == 0.0f) continue;
        const btScalar turn = -v[i] / g[i];  // when it turns back along this axis
        if (turn <= 0.0f || turn >= ahead) continue;
        const btScalar extreme = from[i] + v[i] * turn + 0.5f * g[i] * turn * turn;
        min[i] = std::min(min[i], extreme);
        max[i] = std::max(max[i], extreme);
    }
    const btScalar grow = radius + reach + g.length() * dt * ahead + kClearSlack;
    min -= btVector3(grow, grow, grow);
    max += btVector3(grow, grow, grow);
}

void PhysicsWorld::Fly(float dt) {
    stepTime = dt;
    // What of Bullet's moving tree is near any of the strays that may fly, found once for all of them.
    movers.clear();
    btVector3 min(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), max = -min;
    bool any = false;
    for (Rigidbody* body : moving) {
        const RigidbodyBinding& b = *body->binding;
        if (!MayFly(b)) continue;
        const btBroadphaseProxy& proxy = *b.body->getBroadphaseHandle();
        min.setMin(proxy.m_aabbMin);
        max.setMax(proxy.m_aabbMax);
        any = true;
    }
    if (any) {
        class Lister : public btBroadphaseAabbCallback {
          public:
            explicit Lister(std::vector<const btBroadphaseProxy*>& list) : list(&list) {}
            bool process(const btBroadphaseProxy* proxy) override {
                if (static_cast<const btCollisionObject*>(proxy->m_clientObject)->hasContactResponse())
                    list->push_back(proxy);
                return list->size() <= kMoversListed;  // past that, each stray searches the tree
            }

          private:
            std::vector<const btBroadphaseProxy*>* list;
        };
        Lister lister(movers);
        const btVector3 grow(kMostReach, kMostReach, kMostReach);
        broadphase->AabbTestMoving(min - grow, max + grow, lister);
    }
    for (Rigidbody* body : moving) {
        RigidbodyBinding& b = *body->binding;
        btRigidBody& rb = *b.body;
        const bool flies = MayFly(b) && !NearAnything(b);
        if (!flies) {
            EndFlight(*body);
            continue;
        }
        SetState(*body, BodyState::Flying);
        // One step as Bullet takes it for a body with no contacts: gravity and forces (as impulses of
        // the step) change the velocities, which then carry the pose along.
        rb.setLinearVelocity(rb.getLinearVelocity() +
                             (rb.getGravity() + rb.getTotalForce() * rb.getInvMass()) * dt);
        if (!rb.getTotalTorque().isZero()) {
            rb.updateInertiaTensor();
            rb.setAngularVelocity(rb.getAngularVelocity() +
                                  rb.getInvInertiaTensorWorld() * rb.getTotalTorque() * dt);
        }
        btTransform& pose = rb.getWorldTransform();
        pose.setOrigin(pose.getOrigin() + rb.getLinearVelocity() * dt);
        pose.setRotation(Turned(pose.getRotation(), rb.getAngularVelocity(), dt));
        rb.clearForces();
        rb.updateDeactivation(dt);
        if (rb.getDeactivationTime() == 0.0f)
            rb.setActivationState(ACTIVE_TAG);
        else
            resting.push_back(body);  // coming to rest: Bullet counts its time towards sleep from now
    }
}

void PhysicsWorld::EndFlight(Rigidbody& body) {
    RigidbodyBinding& b = *body.binding;
    if (b.state != BodyState::Flying) return;
    b.world->SetState(body, BodyState::Moving);
    // What Bullet's integration keeps up and the flight left alone.
    b.body->setInterpolationWorldTransform(b.body->getWorldTransform());
    b.body->updateInertiaTensor();
}

void PhysicsWorld::FreshenInertia(Rigidbody& body) {
    RigidbodyBinding& b = *body.binding;
    if (b.state == BodyState::Flying) b.body->updateInertiaTensor();
}

btQuaternion PhysicsWorld::Turned(const btQuaternion& rotation, const btVector3& spin, float dt) {
    // The turn of `spin` over dt as Bullet's integration makes it: the angle is held to an eighth of
    // a turn a step, though the axis part keeps the spin's length (so a faster spin still turns a
    // little more once the quaternion is normalised).
    constexpr float kMostPerStep = 0.25f * SIMD_PI;
    const btScalar turns2 = std::min(spin.length2() * dt * dt, kMostPerStep * kMostPerStep);
    // sin and cos of half the angle from their series: the half angle is at most 0.4, where the terms
    // left out are below a float's precision.
    const btScalar h2 = 0.25f * turns2;
    const btScalar sinOverHalf =
        1.0f - h2 * (1.0f / 6) * (1.0f - h2 * (1.0f / 20) * (1.0f - h2 * (1.0f / 42)));
    const btScalar cosHalf =
        1.0f - h2 * 0.5f * (1.0f - h2 * (1.0f / 12) * (1.0f - h2 * (1.0f / 30) * (1.0f - h2 * (1.0f / 56))));
    const btVector3 axis = spin * (0.5f * dt * sinOverHalf);
    btQuaternion turned = btQuaternion(axis.x(), axis.y(), axis.z(), cosHalf) * rotation;
    return turned.normalize();
}

void PhysicsWorld::Dynamics::Lift(btRigidBody& body) {
    m_nonStaticRigidBodies.remove(&body);
    // As Bullet takes an object out of its list: the last one takes its place.
    const int at = body.getWorldArrayIndex();
    const int last = m_collisionObjects.size() - 1;
    m_collisionObjects.swap(at, last);
    m_collisionObjects.pop_back();
    if (at < last) m_collisionObjects[at]->setWorldArrayIndex(at);
    body.setWorldArrayIndex(-1);
}

void PhysicsWorld::Dynamics::Land(btRigidBody& body) {
    body.setWorldArrayIndex(m_collisionObjects.size());
    m_collisionObjects.push_back(&body);
    m_nonStaticRigidBodies.push_back(&body);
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
        frame.toLocalRotation = glm::inverse(frame.rotation);
    }
    // Transform's own SetPosition and SetRotation, then position() and rotation(), step by step.
    t.SetLocalPoseFromOwnListener(glm::vec3(frame.toLocal * glm::vec4(pose.position, 1.0f)),
                                  frame.toLocalRotation * pose.rotation);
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

}  // namespace engine
