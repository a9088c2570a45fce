// PhysicsWorld: the Bullet side of the engine world. Internal to platform/physics: game code talks to
// Rigidbody, the colliders and Physics, and never sees Bullet.
//
// One exists while a World has colliders or bodies switched on: the first one creates it and
// registers its step with World::SetPhysicsStep; it ends with the World. Each physics step:
//   1. Sync: colliders and bodies marked since the last step (below) are (re)built, and what is moved
//      by its transform (static colliders, triggers, kinematic bodies, dynamic bodies that code
//      moved) is put where its transform says;
//   2. drag, then one Bullet step of the fixed delta;
//   3. dynamic bodies that Bullet moved write their pose to their transforms, parents first;
//   4. trigger contacts (see Collider): pairs touching now that were not touching after the previous
//      step enter; both objects get OnTriggerEnter with the other's collider.
//
// Marks: nothing looks at every collider and body each step. A collider or body is "marked" (listed
// for the next sync) when it is switched on, when one of its settings is set to a new value, when its
// transform, an ancestor's or its object's layer changes (each listens to its transform: see
// TransformListener), when a body above it comes or goes, and when the layer rules or gravity change.
// The sync looks at the marked ones only, in the order they were switched on, exactly as if it looked
// at all of them. The write-back tells a moved body's own transform listeners nothing (it put the body
// there); the triggers, few and tested every step anyway, are placed after it.
//
// Bullet layout: a collider without a rigid body, and every trigger, is a collision object of its
// own; the other colliders are children of their body's compound shape, except that a body made of
// one collider at its own origin (every soap piece) collides as that bare shape. Trigger objects take
// no part in Bullet's own contact pairs: each trigger runs a contact test of its own shape per step.
//
// What keeps a step cheap when most of a level stands still:
//   - A body frozen on every axis (not kinematic, constraints FreezeAll) is "parked": Bullet holds it
//     as a static object that keeps its mass, so that it meets no other static or frozen object, joins
//     no simulation island and is never integrated, while a body that hits it gets the same contact
//     response as from a frozen dynamic body. Its sleep is kept here (Wake, TickParked): awake for two
//     seconds after the last thing that woke it, as Bullet would have it alone. Changing its
//     constraints (or making it kinematic) takes it out, and the next sync puts it back as a body.
//   - Static colliders and parked bodies are "standing objects": they go straight into Bullet's tree
//     of objects that do not move and stay out of the world's list of objects, which Bullet walks
//     whole every step (see Broadphase), so they cost a step nothing until something moves them (a
//     transform moved by code, a release). They are asleep as far as Bullet knows, so that no contact
//     between them and a sleeping body is computed. Triggers are objects of the world and stay awake
//     (Bullet tests no shapes of two sleeping objects, not even in a contact test).
//   - Each collider and body remembers the transform version (Transform::worldVersion) it was last
//     placed from; an unchanged version skips the pose.
//   - Write-back only visits bodies that Bullet moved or that were placed since the last one.
//   - A trigger whose pose, shape and surroundings (everything its bounds meet, with their shapes and
//     poses) are exactly as at its last contact test keeps that test's answer.
//   - Dynamic bodies of a layer that ignores itself (thrown pieces) are strays (see Broadphase): they are
//     paired with everything else, never among themselves.
//   - A moving body's box in Bullet's tree reaches ahead along its way (the broadphase's prediction;
//     a stray's three times as far), so that a thrown piece is moved in the tree every few steps
//     rather than every step; the solver runs four rounds, which settles a piece against the track or
//     a standing piece as ten would, over all contacts in one go (islands still decide who sleeps).
//   - Two boxes paired by the trees whose own bounds do not meet get no box test (FindContacts): the
//     contacts they kept are refreshed, which is all the test would have done.
//   - A stray in free flight (Fly) costs Bullet nothing: while nothing it collides with is near its
//     bounds at the start of a step (so that Bullet would find it no contact in that step), it is out
//     of Bullet's lists and its own tree of the broadphase is paired with nothing; the world gives it
//     gravity, forces and Bullet's own integration of its velocities, and hands it back to Bullet the
//     step something comes near, or when it slows to where Bullet would count it as resting, or
//     anything else about it changes. Queries and trigger tests see it where it is.
//   - Every list of the world a collider or body is in records its place in it (SlotList), so that
//     switching one off, or destroying a whole block of pieces, costs the same however many there are.
//
// Sources: physics_world.cpp (lifetime, registration and marks, the step and the write-back),
// physics_world_sync.cpp (the sync, the settings), physics_world_contacts.cpp (triggers, queries).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/physics/broadphase.h"
#include "platform/physics/collider.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/raycast_hit.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/slot_list.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"

namespace engine {

class GameObject;
class PhysicsWorld;
class Transform;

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

struct ColliderBinding final : TransformListener {
    explicit ColliderBinding(Collider& owner) : owner(&owner) {}
    void OnTransformChanged() override;  // marks the collider

    Collider* owner;
    std::optional<ColliderBuild> built;   // empty until built, and after each detach (see Unbuild)
    std::shared_ptr<PhysicsWorld> world;  // set while the collider is switched on
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;  // when it stands alone
    bool inWorld = false;                       // `object` is in the Bullet world
    std::optional<Pose> placed;                 // the pose `object` was last given
    // `placed` still matches the transform at this version of it.
    uint64_t placedVersion = 0;
    uint64_t order = 0;  // when it was switched on: the world's order of colliders
    // Places in the world's lists (see SlotList): every collider switched on; the marked ones.
    int32_t onSlot = -1;
    int32_t markedSlot = -1;

    // A trigger's last contact test: what it found, and (when `valid`) everything its bounds met then.
    struct Near {
        const btCollisionObject* object;
        const btCollisionShape* shape;
        btTransform pose;
        friend bool operator==(const Near& a, const Near& b) {
            return a.object == b.object && a.shape == b.shape && a.pose == b.pose;
        }
    };
    struct TouchMemo {
        bool valid = false;
        uint64_t shapes = 0;              // the world's shapes version it was made under
        std::optional<btTransform> pose;  // the trigger's
        std::vector<Near> near;
        std::vector<Collider*> found;
    };
    std::unique_ptr<TouchMemo> memo;  // made for triggers only
};

/// Where a body stands with Bullet. Every change of it goes through PhysicsWorld::SetState, which keeps
/// Bullet and the world's lists in line with it.
enum class BodyState : uint8_t {
    Off,        ///< switched off, or never on: not in Bullet, in none of the world's lists
    Waiting,    ///< switched on, out of the Bullet world until the next sync builds and adds it
    Moving,     ///< dynamic, in the Bullet world and in `moving` (what drag and the write-back walk)
    Kinematic,  ///< in the Bullet world, kept awake and moved by its transform and its pending moves
    Parked,     ///< frozen on every axis: a static object in Bullet (see the file comment)
    Flying,     ///< a stray in free flight: in `moving`, in the broadphase, out of Bullet's step (see Fly)
};

/// What Bullet has been told a body is; its settings decide it, and it holds while the body waits
/// out of the world too. A body in the world is in the state of its kind.
enum class BodyKind : uint8_t {
    Unset,  ///< no settings given yet
    Dynamic,
    Kinematic,
    Parked,
};

struct RigidbodyBinding final : TransformListener {
    explicit RigidbodyBinding(Rigidbody& owner) : owner(&owner) {}
    void OnTransformChanged() override;  // marks the body

    Rigidbody* owner;
    // Flying only between steps and while awake with no time at rest (see PhysicsWorld::Fly).
    BodyState state = BodyState::Off;
    bool shapeDirty = true;
    // The settings as Bullet has them.
    BodyKind kind = BodyKind::Unset;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    int layer = 0;
    uint32_t rules = 0;
    float mass = 0.0f;
    // Bullet's pose matches the transform (kinematic) or `written` does (dynamic) at this version of
    // the transform; 0 when unknown.
    uint64_t placedVersion = 0;
    // The acceleration last given (unless the mass changed since: Bullet keeps gravity as a force).
    glm::vec3 gravity{0.0f};
    bool gravitySet = false;
    // Pending MovePosition / MoveRotation, for the next step.
    std::optional<glm::vec3> movePosition;
    std::optional<glm::quat> moveRotation;

    std::shared_ptr<PhysicsWorld> world;  // set while the body is switched on
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<Collider*> colliders;  // the compound's children
    // A parked body's sleep, kept the way Bullet keeps a body's (its activation state and the seconds
    // it has rested); in the world's list `ticking` while it is parked and awake.
    int parkedState = ACTIVE_TAG;
    float parkedTime = 0.0f;
    // The transform's pose after the last write-back (or teleport); a different one means code moved it.
    std::optional<Pose> written;
    // The body's pose at its last write-back.
    std::optional<btTransform> lastWrite;
    // Placed by a teleport since the last write-back, which must then look at it.
    bool writePending = false;
    uint64_t order = 0;  // when it was switched on: the world's order of bodies
    // A stray's box known to meet no standing object it collides with, while the standing tree is at
    // `clearVersion` (0: none); see PhysicsWorld::NearAnything.
    btVector3 clearMin{0, 0, 0};
    btVector3 clearMax{0, 0, 0};
    uint64_t clearVersion = 0;
    // Places in the world's lists (see SlotList): every body switched on; the marked ones; `moving`;
    // `pending` (a teleport or a move waits for the write-back); `ticking`.
    int32_t onSlot = -1;
    int32_t markedSlot = -1;
    int32_t movingSlot = -1;
    int32_t pendingSlot = -1;
    int32_t tickingSlot = -1;

    bool InWorld() const { return state >= BodyState::Moving; }
    bool Parked() const { return kind == BodyKind::Parked; }
    bool Kinematic() const { return kind == BodyKind::Kinematic; }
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

    /// How many bodies are in free flight now (see Fly).
    int FlyingCount() const { return broadphase->FlyingCount(); }

    /// Brings a body's settings fields into Bullet; every Rigidbody call starts with it.
    static void ApplySettings(Rigidbody& body);
    /// Wakes a body up (Bullet's activate, or a parked body's own sleep).
    static void Wake(Rigidbody& body);
    /// Hands a body in free flight back to Bullet's step; nothing for any other.
    static void EndFlight(Rigidbody& body);
    /// Brings a body's world inertia up to its pose (free flight leaves it behind until it is needed).
    static void FreshenInertia(Rigidbody& body);
    /// MovePosition or MoveRotation was called: the body waits for the next step.
    static void NoteMove(Rigidbody& body);
    /// Lists a collider or body for the next sync (see the file comment); nothing while it is off.
    static void Mark(Collider& collider);
    static void Mark(Rigidbody& body);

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
    // Whether two objects get contacts (the step's pair filter).
    static bool Collides(const btCollisionObject& a, const btCollisionObject& b);
    // The step's contact search for one pair the trees found; two boxes whose bounds do not meet
    // only have their kept contacts brought up to date.
    static void FindContacts(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                             const btDispatcherInfo& info);

    // What every body's settings are measured against; read once per sync.
    struct Rules {
        uint32_t version;  // CollisionRulesVersion()
        glm::vec3 gravity;
        static Rules Now();
    };
    // Bullet's dynamics world, with the per-body passes that touch every body taught to leave out what
    // changes nothing here: sleeping bodies, predictions nothing reads, bounds already up to date, the
    // continuous-collision pass no body uses.
    class Dynamics : public btDiscreteDynamicsWorld {
      public:
        using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

      protected:
        void predictUnconstraintMotion(btScalar timeStep) override;
        void saveKinematicState(btScalar timeStep) override;
        void createPredictiveContacts(btScalar timeStep) override;
        void updateAabbs() override;
        // No body has a motion state (the write-back hands poses on): nothing to walk the bodies for.
        void synchronizeMotionStates() override {}

      public:
        // Takes a body out of the step's lists (integration, islands, solver), keeping its place in
        // the broadphase, and puts it back.
        void Lift(btRigidBody& body);
        void Land(btRigidBody& body);
    };

    // A collision object's second user index while its broadphase bounds are known to be up to date.
    static constexpr int kBoundsFresh = 1;

    static PairKey Key(const Collider& a, const Collider& b);
    static void ApplySettings(Rigidbody& body, const Rules& rules);
    // Whether a body's settings are in Bullet as they stand.
    static bool AsApplied(const Rigidbody& body, const Rules& rules);
    static void UpdateMass(Rigidbody& body);
    static void ListPending(Rigidbody& body);

    // Marks everything switched on: what it was built under changed.
    void MarkAll();
    void SyncCollider(Collider& collider, uint32_t rules);
    static void Unbuild(Collider& collider);
    static void RecheckColliders(const GameObject& g);
    void SyncBody(Rigidbody& body, const Rules& rules);
    void PlaceCollider(Collider& collider);
    void PlaceBody(Rigidbody& body);
    void Teleport(Rigidbody& body, const Pose& pose);
    void Detach(Collider& collider);
    // Wakes every body whose bounds meet those of `object`: what rested on it must notice that it went.
    void WakeNeighbours(const btCollisionObject& object);
    // The one way a body's state changes: takes it out of what the old state put it in (the Bullet
    // world, the world's lists) and into what the new one asks for.
    void SetState(Rigidbody& body, BodyState to);
    // Puts a waiting body into the Bullet world as its kind, placed first.
    void AddToWorld(Rigidbody& body);
    // Takes a body out of the Bullet world (it waits for the next sync); nothing for one outside.
    void RemoveFromWorld(Rigidbody& body);
    void ResetShape(Rigidbody& body);
    void ApplyDrag(float dt);
    // Takes the strays that nothing they collide with is near out of Bullet's step and moves them
    // itself, and hands back to Bullet those that come near something (see the file comment).
    void Fly(float dt);
    // Whether a body may fly: a stray, dynamic, free on every axis, awake and not coming to rest.
    static bool MayFly(const RigidbodyBinding& b);
    // Whether anything the body collides with is near enough to touch it in the coming step.
    bool NearAnything(RigidbodyBinding& b);
    // A rotation turned on by a spin (radians a second, world axes) over dt seconds.
    static btQuaternion Turned(const btQuaternion& rotation, const btVector3& spin, float dt);
    // The box that holds a body's way over the next kClearSteps steps (falling from where it is at its
    // speed, in any pose), grown by `reach` and kClearSlack metres.
    void WayAhead(const btRigidBody& body, btScalar reach, btVector3& min, btVector3& max) const;
    static constexpr float kClearSteps = 8.0f;
    static constexpr float kClearSlack = 0.02f;
    float stepTime = 0.0f;  // the step under way, seconds
    // Objects of Bullet's moving tree that take part in contacts and meet the bounds of all strays
    // that may fly (grown by kMostReach), listed by Fly for NearAnything; past this many, or for a
    // stray that reaches further, the tree is searched instead.
    static constexpr size_t kMoversListed = 16;
    static constexpr float kMostReach = 0.1f;
    std::vector<const btBroadphaseProxy*> movers;
    std::vector<Rigidbody*> resting;  // flown this step and coming to rest: back to Bullet after it
    void TickParked(float dt);
    void WriteBack();
    // Writes a world pose into a transform exactly as SetPosition and SetRotation would, and returns
    // the world pose it then has (what position() and rotation() would say). The parent's version is
    // asked within `versionPass`, in which nothing above `t` moves.
    Pose WritePose(Transform& t, const Pose& pose, uint64_t versionPass);
    void FindEnters();
    void DeliverEnters();
    bool IsOn(const Ref<Collider>& collider) const;
    // The colliders a trigger touches now (see Collider), from a contact test or from the last one.
    const std::vector<Collider*>& Touching(ColliderBinding& trigger);
    // Whether trigger `a` (on `bodyA`, its attached body) and `b` can touch at all.
    static bool MayTouch(const Collider& a, const Rigidbody* bodyA, const Collider& b);
    // The body a collider belongs to (attachedRigidbody), cheaply where the last sync knows it.
    static const Rigidbody* BodyOf(const Collider& collider);

    std::unique_ptr<btDefaultCollisionConfiguration> configuration;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<Broadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<Dynamics> bullet;
    ContactFilter contactFilter;

    static int32_t& OnSlot(Collider& c);
    static int32_t& MarkedSlot(Collider& c);
    static int32_t& OnSlot(Rigidbody& b);
    static int32_t& MarkedSlot(Rigidbody& b);
    static int32_t& MovingSlot(Rigidbody& b);
    static int32_t& PendingSlot(Rigidbody& b);
    static int32_t& TickingSlot(Rigidbody& b);

    SlotList<Collider, OnSlot> colliders;   // switched on
    SlotList<Collider, MarkedSlot> marked;  // for the next sync
    std::vector<Collider*> triggers;        // switched on and built, in the order they were switched on
    SlotList<Rigidbody, OnSlot> bodies;     // switched on
    SlotList<Rigidbody, MarkedSlot> markedBodies;
    SlotList<Rigidbody, MovingSlot> moving;    // in the Bullet world, dynamic and not parked
    SlotList<Rigidbody, PendingSlot> pending;  // teleported or with a pending move, for the write-back
    SlotList<Rigidbody, TickingSlot> ticking;  // parked bodies that are awake
    Rules seen{0, glm::vec3(0.0f)};            // the rules everything was last marked under
    uint64_t shapesVersion = 1;                // moves on when any shape is built or changed
    uint64_t bodiesSwitchedOn = 0;             // gives each body its `order`
    uint64_t collidersSwitchedOn = 0;          // and each collider
    uint64_t pass = 0;                         // the Transform version pass of the sync or step under way
    std::vector<PairKey> touching;             // sorted: trigger pairs touching after the last step
    // Scratch, kept to save allocations.
    std::vector<PairKey> touchingNow;
    std::vector<Enter> enters;
    std::vector<Collider*> found;
    std::vector<ColliderBinding::Near> near;
    struct Write {
        int depth;
        uint64_t order;  // the body's, so that equal depths keep the order of `bodies`
        Rigidbody* body;
    };
    std::vector<Write> writeOrder;
    struct ParentFrame {  // the last parent WritePose worked out, at its world version
        const Transform* parent = nullptr;
        uint64_t version = 0;
        glm::mat4 toWorld{1.0f};
        glm::mat4 toLocal{1.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::quat toLocalRotation{1.0f, 0.0f, 0.0f, 0.0f};  // the inverse of `rotation`
    };
    ParentFrame frame;
};

}  // namespace engine
