/*
 * Wraps a Bullet rigid body and its compound shape, both kept in the binding for the component's
 * whole life. Setters store a value and mark the body through PhysicsWorld, leaving Bullet
 * untouched; calls that set velocities or add forces run ApplySettings first, so they work with
 * current factors and mass. Velocity and pose are read straight from the Bullet body. Only between
 * OnEnable and OnDisable does the binding hold the shared physics world.
 */
#include "platform/physics/rigidbody.h"

#include "platform/physics/physics_world.h"
#include "platform/scene/game_object.h"

namespace engine {

Rigidbody::Rigidbody() : binding(std::make_unique<RigidbodyBinding>(*this)) {
    RigidbodyBinding& b = *binding;
    // Empty until the first sync builds the body's shape: no tree of children's bounds to keep.
    b.compound = std::make_unique<btCompoundShape>(/*enableDynamicAabbTree=*/false);
    // With a null motion state, Bullet has nowhere to publish poses, so they are written to and
    // read from the body itself.
    btRigidBody::btRigidBodyConstructionInfo info(massKilograms, nullptr, b.compound.get(),
                                                  btVector3(1, 1, 1));
    b.body = std::make_unique<btRigidBody>(info);
    // Keeps Bullet from overwriting the body's own gravity with the world's when the body is added
    // to a world.
    b.body->setFlags(b.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    b.body->setUserPointer(this);
    const Transform& t = transform();
    b.body->setWorldTransform(Pose{t.position(), t.rotation()}.ToBullet());
    // Bullet stores this pose separately; without the copy it would still be the identity from
    // construction.
    b.body->setInterpolationWorldTransform(b.body->getWorldTransform());
}

// After OnDisable the moved-from pointer is null, so the body is not unregistered a second time
// here.
Rigidbody::~Rigidbody() {
    // Destroyed without OnDisable (the world's last teardown): leave the simulation anyway.
    if (std::shared_ptr<PhysicsWorld> world = std::move(binding->world)) world->Unregister(*this);
}

void Rigidbody::OnEnable() {
    binding->world = PhysicsWorld::Acquire();
    binding->world->Register(*this);
}

void Rigidbody::OnDisable() {
    // Moved out first: this may be the last hold on the physics world, which must outlive the call.
    if (std::shared_ptr<PhysicsWorld> world = std::move(binding->world)) world->Unregister(*this);
}

void Rigidbody::ApplySettings() {
    PhysicsWorld::ApplySettings(*this);
}

void Rigidbody::SetMass(float kilograms) {
    if (kilograms == massKilograms) return;
    massKilograms = kilograms;
    PhysicsWorld::Mark(*this);
}

void Rigidbody::SetUseGravity(bool on) {
    if (on == gravityOn) return;
    gravityOn = on;
    PhysicsWorld::Mark(*this);
}

void Rigidbody::SetKinematic(bool on) {
    if (on == kinematic) return;
    kinematic = on;
    PhysicsWorld::Mark(*this);
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    if (constraints == frozen) return;
    frozen = constraints;
    PhysicsWorld::Mark(*this);
}

glm::vec3 Rigidbody::velocity() const {
    return ToGlm(binding->body->getLinearVelocity());
}

void Rigidbody::SetVelocity(glm::vec3 unitsPerSecond) {
    ApplySettings();
    btRigidBody& rb = *binding->body;
    // The factor is 0 on a frozen axis: with Y frozen, (3, 4, 0) is stored as (3, 0, 0).
    rb.setLinearVelocity(ToBullet(unitsPerSecond) * rb.getLinearFactor());
    PhysicsWorld::Wake(*this);
}

glm::vec3 Rigidbody::angularVelocity() const {
    return ToGlm(binding->body->getAngularVelocity());
}

void Rigidbody::SetAngularVelocity(glm::vec3 radiansPerSecond) {
    ApplySettings();
    btRigidBody& rb = *binding->body;
    rb.setAngularVelocity(ToBullet(radiansPerSecond) * rb.getAngularFactor());
    PhysicsWorld::Wake(*this);
}

void Rigidbody::AddForce(glm::vec3 force, ForceMode mode) {
    ApplySettings();
    if (kinematic) return;
    btRigidBody& rb = *binding->body;
    const btVector3 f = ToBullet(force);
    switch (mode) {
        case ForceMode::Force:
            rb.applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            // Bullet divides the force by the mass in the step, so multiplying here cancels it: 3
            // units/s² on 2 kg is a force of 6.
            rb.applyCentralForce(f * binding->mass);
            break;
        case ForceMode::Impulse:
            rb.applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            // Unlike the force and impulse calls, setLinearVelocity applies no linear factor
            // itself, so frozen axes must be masked here.
            rb.setLinearVelocity(rb.getLinearVelocity() + f * rb.getLinearFactor());
            break;
    }
    // A vector of about zero wakes nothing, so code that adds a zero force every frame still lets
    // the body sleep.
    if (!f.fuzzyZero()) PhysicsWorld::Wake(*this);
}

void Rigidbody::AddTorque(glm::vec3 torque, ForceMode mode) {
    ApplySettings();
    if (kinematic) return;
    btRigidBody& rb = *binding->body;
    const btVector3 t = ToBullet(torque);
    switch (mode) {
        case ForceMode::Force:
            rb.applyTorque(t);
            break;
        case ForceMode::Acceleration: {
            // Torque = world inertia tensor × angular acceleration; locked axes (zero inverse) take none.
            const btVector3& inverse = rb.getInvInertiaDiagLocal();
            const btVector3 diagonal(inverse.x() > 0 ? 1 / inverse.x() : 0,
                                     inverse.y() > 0 ? 1 / inverse.y() : 0,
                                     inverse.z() > 0 ? 1 / inverse.z() : 0);
            const btMatrix3x3& basis = rb.getWorldTransform().getBasis();
            // Read right to left: turn the vector into body axes, multiply by the inertia of each
            // axis, turn back to world axes. An inverse inertia of 0.5 gives 2, so 3 rad/s² about
            // that axis needs a torque of 6.
            rb.applyTorque(basis.scaled(diagonal) * basis.transpose() * t);
            break;
        }
        case ForceMode::Impulse:
            // The impulse changes the angular velocity at once through Bullet's cached world
            // inverse inertia, so that must match the current settings and rotation first.
            PhysicsWorld::FreshenInertia(*this);
            rb.applyTorqueImpulse(t);
            break;
        case ForceMode::VelocityChange:
            rb.setAngularVelocity(rb.getAngularVelocity() + t * rb.getAngularFactor());
            break;
    }
    if (!t.fuzzyZero()) PhysicsWorld::Wake(*this);
}

void Rigidbody::MovePosition(glm::vec3 worldPosition) {
    // Only the target is recorded; a second call before the step replaces the first.
    binding->movePosition = worldPosition;
    PhysicsWorld::NoteMove(*this);
}

void Rigidbody::MoveRotation(glm::quat worldRotation) {
    // Removes any drift in length from multiplied quaternions; GLM turns a zero quaternion into
    // the identity.
    binding->moveRotation = glm::normalize(worldRotation);
    PhysicsWorld::NoteMove(*this);
}

glm::vec3 Rigidbody::position() const {
    return ToGlm(binding->body->getWorldTransform().getOrigin());
}

glm::quat Rigidbody::rotation() const {
    return ToGlm(binding->body->getWorldTransform().getRotation());
}

void Rigidbody::Sleep() {
    btRigidBody& rb = *binding->body;
    if (rb.getActivationState() == DISABLE_DEACTIVATION) return;  // kinematic bodies stay awake
    PhysicsWorld::EndFlight(*this);                               // a sleeping body is Bullet's
    // Cleared so that the body does not resume its old motion when something wakes it.
    rb.setLinearVelocity(btVector3(0, 0, 0));
    rb.setAngularVelocity(btVector3(0, 0, 0));
    if (binding->Parked())
        binding->parkedState = ISLAND_SLEEPING;  // its sleep is kept apart from Bullet's
    else
        rb.setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    PhysicsWorld::Wake(*this);
}

bool Rigidbody::isSleeping() const {
    // Must choose the same state that Sleep writes, or a parked body put to sleep would read as
    // awake.
    const int state = binding->Parked() ? binding->parkedState : binding->body->getActivationState();
    return state == ISLAND_SLEEPING;
}

}  // namespace engine
