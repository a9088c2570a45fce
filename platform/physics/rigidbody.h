// Rigidbody: makes its object a body that the simulation moves.
//
// A dynamic body (the default) falls under gravity, is pushed by forces and contacts, and writes its
// pose back to the object's transform after every physics step. Its shape is every enabled,
// non-trigger collider on its object and on descendants that have no nearer Rigidbody (the
// centre of mass stays at the object's origin). Moving the transform of a dynamic body from code
// teleports it there at the next step.
//
// A kinematic body (`isKinematic`) is moved only by its transform or MovePosition/MoveRotation; it
// pushes dynamic bodies out of its way and counts as a rigid body for trigger contacts.
//
// The simulation picks up changed settings at the next step, and every call on the body (AddForce,
// SetVelocity, ...) picks them up first, so setting the constraints and then adding an impulse acts on
// the released body. Setting a value marks the body for the next step, which looks at marked bodies
// only; the drags are plain fields, read by every step of a moving body.
//
// The body takes part while it is enabled and its object is active; a disabled Rigidbody counts as
// absent (its colliders become static). Bodies that come to rest fall asleep (they stop being
// simulated until something touches or pushes them); forces, impulses and velocity changes wake
// them. A body frozen on every axis (and not kinematic) is at rest by its nature: it falls asleep two
// seconds after whatever last woke it (being switched on, a call above, a move of its transform, a
// change to its settings, a neighbour switched off), whatever touches it meanwhile, and a body that
// moves onto it or rests on it is simulated against it all the same. Units: world units, seconds,
// kilograms, radians for angular velocity.
#pragma once

#include <cstdint>
#include <memory>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/scene/component.h"

namespace engine {

struct RigidbodyBinding;

/// Axes a body may not move along or turn about, in world space. Combine with | and test with &.
enum class RigidbodyConstraints : uint32_t {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}
constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) {
    return static_cast<RigidbodyConstraints>(~static_cast<uint32_t>(a) &
                                             static_cast<uint32_t>(RigidbodyConstraints::FreezeAll));
}
/// True when every flag of `flags` is set in `set`.
constexpr bool HasAll(RigidbodyConstraints set, RigidbodyConstraints flags) {
    return (set & flags) == flags;
}

/// How AddForce and AddTorque read their vector.
enum class ForceMode {
    Force,           ///< newtons (N·m for torque), acting over the next physics step; depends on mass
    Acceleration,    ///< units/s² (rad/s² for torque), acting over the next physics step
    Impulse,         ///< N·s, changes the velocity at once by impulse / mass
    VelocityChange,  ///< units/s (rad/s), added to the velocity at once whatever the mass
};

class Rigidbody : public Behaviour {
  public:
    Rigidbody();
    ~Rigidbody() override;

    // ---- Settings ----
    /// Kilograms; values below 1e-7 count as 1e-7.
    float mass() const { return massKilograms; }
    void SetMass(float kilograms);
    /// Slows the velocity each step by a factor of 1 / (1 + drag · step seconds); 0 is none.
    float drag = 0.0f;
    /// The same for the angular velocity.
    float angularDrag = 0.05f;
    bool useGravity() const { return gravityOn; }
    void SetUseGravity(bool on);
    bool isKinematic() const { return kinematic; }
    void SetKinematic(bool on);
    RigidbodyConstraints constraints() const { return frozen; }
    void SetConstraints(RigidbodyConstraints constraints);

    // ---- Motion ----
    /// Units/s in world space.
    glm::vec3 velocity() const;
    /// Sets the velocity (frozen axes stay at 0) and wakes the body.
    void SetVelocity(glm::vec3 unitsPerSecond);
    /// Radians/s about each world axis.
    glm::vec3 angularVelocity() const;
    void SetAngularVelocity(glm::vec3 radiansPerSecond);

    /// Pushes through the centre of mass in world space (see ForceMode). Frozen axes ignore it;
    /// kinematic bodies ignore it all.
    void AddForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
    /// Turns about the centre of mass, world axes (see ForceMode).
    void AddTorque(glm::vec3 torque, ForceMode mode = ForceMode::Force);

    /// Moves the body to `worldPosition` in the next physics step: a kinematic body travels there
    /// (pushing what is in its way), a dynamic one is put there. The transform follows after the step.
    void MovePosition(glm::vec3 worldPosition);
    /// Turns the body to `worldRotation` in the next physics step, like MovePosition.
    void MoveRotation(glm::quat worldRotation);

    /// The body's pose in the simulation: where the last step (or teleport) left it.
    glm::vec3 position() const;
    glm::quat rotation() const;

    // ---- Sleep ----
    /// Puts the body to sleep now: it stops until something touches or pushes it.
    void Sleep();
    void WakeUp();
    bool isSleeping() const;

  private:
    friend class PhysicsWorld;
    friend class Collider;

    void OnEnable() final;
    void OnDisable() final;
    // Brings the simulation in line with the settings.
    void ApplySettings();

    float massKilograms = 1.0f;
    bool gravityOn = true;
    bool kinematic = false;
    RigidbodyConstraints frozen = RigidbodyConstraints::None;
    std::unique_ptr<RigidbodyBinding> binding;
};

}  // namespace engine
