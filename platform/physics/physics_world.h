// PhysicsWorld: the Bullet side of the engine world. Internal to platform/physics: game code talks to
// Rigidbody, the colliders and Physics, and never sees Bullet.
//
// One exists while a World has colliders or bodies switched on: the first one creates it and
// registers its step with World::SetPhysicsStep; it ends with the World. Each physics step:
//   1. Sync: colliders and bodies switched on or changed since the last step are (re)built, and what
//      is moved by its transform (static colliders, triggers, kinematic bodies, dynamic bodies that
//      code moved) is put where its transform says;
//   2. drag, then one Bullet step of the fixed delta;
//   3. dynamic bodies write their pose to their transforms, parents first;
//   4. trigger contacts (see Collider): pairs touching now that were not touching after the previous
//      step enter; both objects get OnTriggerEnter with the other's collider.
//
// Bullet layout: a collider without a rigid body, and every trigger, is a collision object of its
// own; the other colliders are children of their body's compound shape. Trigger objects take no part
// in Bullet's own contact pairs: each trigger runs a contact test of its own shape per step.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/physics/collider.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/raycast_hit.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/object.h"

namespace engine {

class PhysicsWorld;

inline btVector3 ToBullet(glm::vec3 v) {
    return {v.x, v.y, v.z};
}
inline glm::vec3 ToGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBullet(glm::quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline glm::quat ToGlm(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}

/// A position and rotation in world space.
struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};

    btTransform ToBullet() const {
        return btTransform(engine::ToBullet(rotation), engine::ToBullet(position));
    }
    static Pose Of(const btTransform& t) { return {ToGlm(t.getOrigin()), ToGlm(t.getRotation())}; }
    friend bool operator==(const Pose& a, const Pose& b) {
        return a.position == b.position && a.rotation == b.rotation;
    }
};

/// Smallest half size or radius a shape is built with, so that a zero scale still makes a valid shape.
constexpr float kMinExtent = 1e-4f;
/// Bullet's usual collision margin; smaller boxes get a smaller one so that their corners stay sharp.
constexpr float kBoxMargin = 0.04f;

/// Half sizes made positive and at least kMinExtent.
glm::vec3 BoxHalfExtents(glm::vec3 halfExtents);
/// Gives a box the margin that suits its size (call after construction; the size is kept).
void FitMargin(btBoxShape& box);
/// The Bullet shape of a collider, its object's world scale applied (the centre offset is not).
std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& shape, glm::vec3 scale);

/// Changes whenever the layer collision matrix does (Physics::IgnoreLayerCollision), so that
/// objects built under the old one are built again.
uint32_t CollisionRulesVersion();

/// What a collider's Bullet side was built from; any difference builds it again.
struct ColliderBuild {
    ColliderShape shape;
    glm::vec3 scale{1.0f};
    bool trigger = false;
    int layer = 0;
    uint32_t rules = 0;
    Rigidbody* body = nullptr;  // the body whose compound holds the shape; null when it stands alone
    Pose offset;                // the shape's pose in the body (compound children only)

    friend bool operator==(const ColliderBuild&, const ColliderBuild&) = default;
};

struct ColliderBinding {
    std::shared_ptr<PhysicsWorld> world;  // set while the collider is switched on
    std::optional<ColliderBuild> built;   // empty until built, and after each detach
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;  // when it stands alone
    bool inWorld = false;                       // `object` is in the Bullet world
    std::optional<Pose> placed;                 // the pose `object` was last given
};

struct RigidbodyBinding {
    std::shared_ptr<PhysicsWorld> world;  // set while the body is switched on
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<Collider*> colliders;  // the compound's children
    bool inWorld = false;
    bool shapeDirty = true;
    // The settings as Bullet has them.
    float mass = 0.0f;
    bool kinematic = false;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    int layer = 0;
    uint32_t rules = 0;
    bool settingsApplied = false;
    // Pending MovePosition / MoveRotation, for the next step.
    std::optional<glm::vec3> movePosition;
    std::optional<glm::quat> moveRotation;
    // The transform's pose after the last write-back (or teleport); a different one means code moved it.
    std::optional<Pose> written;
    // The body's pose at its last write-back.
    std::optional<btTransform> lastWrite;
};

class PhysicsWorld {
  public:
    /// The current World's physics world, created and registered for stepping on first use.
    static std::shared_ptr<PhysicsWorld> Acquire();
    /// The current World's physics world, or nullptr while there is none.
    static PhysicsWorld* Current();

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Switching on and off; Unregister takes the Bullet side out at once.
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body);

    /// Brings Bullet in line with the scene: builds what changed, places what moved.
    void Sync();
    /// One physics step of `dt` seconds (see the file comment).
    void Step(float dt);

    /// Colliders whose shapes touch `probe` (an object outside the world), at most results.size().
    int Overlap(btCollisionObject& probe, std::span<Collider*> results, LayerMask mask);
    /// Hits along from..to; with `nearestOnly` only the nearest, in results[0].
    int Raycast(glm::vec3 from, glm::vec3 to, std::span<RaycastHit> results, LayerMask mask,
                bool nearestOnly);

    /// Brings a body's settings fields into Bullet; every Rigidbody call starts with it.
    static void ApplySettings(Rigidbody& body);

  private:
    struct PairKey {
        uint64_t a, b;  // the two colliders' ids, a < b
        friend auto operator<=>(const PairKey&, const PairKey&) = default;
    };
    struct Enter {
        Ref<Collider> a, b;
    };
    class ContactFilter : public btOverlapFilterCallback {
      public:
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
    };

    static PairKey Key(const Collider& a, const Collider& b);
    static void UpdateMass(Rigidbody& body);

    void SyncCollider(Collider& collider);
    void SyncBody(Rigidbody& body);
    void PlaceCollider(Collider& collider);
    void PlaceBody(Rigidbody& body);
    void Teleport(Rigidbody& body, const Pose& pose);
    void Detach(Collider& collider);
    void AddToWorld(Rigidbody& body);
    void RemoveFromWorld(Rigidbody& body);
    void ResetShape(Rigidbody& body);
    void ApplyDrag(float dt);
    void WriteBack();
    void FindEnters();
    void DeliverEnters();
    bool IsOn(const Ref<Collider>& collider) const;
    static bool MayTouch(const Collider& a, const Collider& b);

    std::unique_ptr<btDefaultCollisionConfiguration> configuration;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> bullet;
    ContactFilter contactFilter;

    std::vector<Collider*> colliders;  // switched on, in the order they were
    std::vector<Rigidbody*> bodies;
    std::vector<PairKey> touching;  // sorted: trigger pairs touching after the last step
    // Scratch, kept to save allocations.
    std::vector<PairKey> touchingNow;
    std::vector<Enter> enters;
    std::vector<Collider*> found;
    std::vector<std::pair<int, Rigidbody*>> writeOrder;
};

}  // namespace engine
