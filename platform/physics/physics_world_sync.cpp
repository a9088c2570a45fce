// PhysicsWorld's sync (what was marked is built again and placed where its transform says) and its
// settings (what a body's settings make it for Bullet). See physics_world.h.
#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/physics/physics.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"

namespace engine {

namespace {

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

// What a body's settings make it for Bullet.
BodyKind KindOf(const Rigidbody& body) {
    if (body.isKinematic()) return BodyKind::Kinematic;
    return HasAll(body.constraints(), RigidbodyConstraints::FreezeAll) ? BodyKind::Parked : BodyKind::Dynamic;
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

namespace {

// A box that keeps the radius Bullet asks for whenever it makes a contact manifold (the contact
// breaking threshold): Bullet works it out from the box's bounds each time, and thrown pieces make
// manifolds with the track and the knife over and over. Same value, from Bullet's own formula.
class WorldBox final : public btBoxShape {
  public:
    explicit WorldBox(const btVector3& halfExtents) : btBoxShape(halfExtents) { Keep(); }
    btScalar getAngularMotionDisc() const override { return disc; }
    void setMargin(btScalar margin) override {
        btBoxShape::setMargin(margin);
        Keep();
    }
    void setLocalScaling(const btVector3& scaling) override {
        btBoxShape::setLocalScaling(scaling);
        Keep();
    }

  private:
    void Keep() { disc = btCollisionShape::getAngularMotionDisc(); }
    btScalar disc = 0;
};

}  // namespace

std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& shape, glm::vec3 scale) {
    if (shape.kind == ColliderShape::Kind::Sphere) {
        const float largest = std::max({scale.x, scale.y, scale.z});
        return std::make_unique<btSphereShape>(std::max(std::abs(shape.radius) * largest, kMinExtent));
    }
    auto box = std::make_unique<WorldBox>(ToBullet(BoxHalfExtents(shape.size * scale * 0.5f)));
    FitMargin(*box);
    return box;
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
    if (c.built && want.body != nullptr && c.built->body == want.body) {
        // A part of a body whose layer or collision rules changed (a piece knocked loose): the body is
        // filed under its own layer and rules (see ApplySettings), so its shape stays as it is.
        ColliderBuild same = want;
        same.layer = c.built->layer;
        same.rules = c.built->rules;
        if (*c.built == same) {
            c.built = want;
            return;
        }
    }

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
        // A body made of one collider at its own origin (every soap piece) collides as that shape:
        // the same geometry without the compound's per-child bounds and collision dispatch. The
        // compound still gives its mass and inertia, so the motion is the same; it then needs no tree
        // of its children's bounds, which only collision would search.
        const bool single = b.colliders.size() == 1 && b.colliders[0]->binding->built->offset == Pose{};
        auto compound = std::make_unique<btCompoundShape>(/*enableDynamicAabbTree=*/!single);
        for (Collider* c : b.colliders)
            compound->addChildShape(c->binding->built->offset.ToBullet(), c->binding->shape.get());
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
        if (b.Parked()) WakeNeighbours(rb);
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
    // Into free flight and back: it keeps its place in the broadphase and in `moving`.
    if (from == BodyState::Moving && to == BodyState::Flying) {
        bullet->Lift(*b.body);
        broadphase->Lift(*b.body, dispatcher.get());
        b.state = to;
        return;
    }
    if (from == BodyState::Flying && to == BodyState::Moving) {
        broadphase->Land(*b.body);
        bullet->Land(*b.body);
        b.state = to;
        return;
    }
    // Out of what the old state put it in.
    if (from == BodyState::Flying) {
        // Nothing it collides with was near it: nothing rests on it, and it is in no pair.
        broadphase->RemoveFixed(*b.body, dispatcher.get());
    } else if (b.InWorld()) {
        WakeNeighbours(*b.body);
        if (from == BodyState::Parked)
            broadphase->RemoveFixed(*b.body, dispatcher.get());
        else
            bullet->removeRigidBody(b.body.get());
    }
    if (from == BodyState::Moving || from == BodyState::Flying) moving.Remove(body);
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
        case BodyState::Flying:  // only from Moving (above)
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
    // Nothing to search among until the next sync builds the real one.
    auto empty = std::make_unique<btCompoundShape>(/*enableDynamicAabbTree=*/false);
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
        // No gyroscopic torque (w x Iw): a thrown piece keeps spinning about the axis it was thrown
        // with instead of wobbling round it, which a player cannot tell in the second it flies, and
        // Bullet's per-step solve for it was a third of the solver's work on a level's thrown slabs.
        rb.setFlags(rb.getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
        // A parked body keeps its mass, so that what hits it gets the answer a frozen body gives, and is
        // static for Bullet all the same (setMassProps clears the flag for a non-zero mass).
        if (b.Parked()) rb.setCollisionFlags(rb.getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
    }
    rb.updateInertiaTensor();
    // Bullet keeps gravity as a force: give it again for the new mass.
    b.gravitySet = false;
}

}  // namespace engine
