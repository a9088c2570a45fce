/*
 * Keeps the process-wide physics settings (gravity, layer names, which layers ignore each other)
 * and answers overlap and ray queries against the current physics world. The settings live in one
 * static object and can be changed while there is no world; a query then finds nothing. Each query
 * turns away arguments that cannot hit anything, has the world sync, and only then searches, so
 * that colliders marked as changed are brought up to date first.
 */
#include "platform/physics/physics.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "platform/base/log.h"
#include "platform/base/process_reset.h"
#include "platform/physics/physics_world.h"

namespace engine {

namespace {

// Rays longer than this are cut, so that hit fractions keep their precision.
constexpr float kLongestRay = 100000.0f;

struct Settings {
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    std::array<std::string, Physics::kLayerCount> names;
    std::array<uint32_t, Physics::kLayerCount> ignored{};  // bit b of row a: a and b do not collide
    uint32_t rulesVersion = 1;
};

// Built on the first call, so static initialisers in other files can use the settings whatever
// order they run in.
Settings& Current() {
    static Settings settings = [] {
        Settings s;
        s.names[0] = "Default";
        return s;
    }();
    return settings;
}

bool IsLayer(int layer) {
    return layer >= 0 && layer < Physics::kLayerCount;
}

}  // namespace

// Compared with a number kept from an earlier call, this tells whether the layer rules may have
// changed since.
uint32_t CollisionRulesVersion() {
    return Current().rulesVersion;
}

// ---- Settings ----

glm::vec3 Physics::gravity() {
    return Current().gravity;
}

void Physics::SetGravity(glm::vec3 acceleration) {
    Current().gravity = acceleration;
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!IsLayer(a) || !IsLayer(b)) {
        LogError("Physics::IgnoreLayerCollision(" + std::to_string(a) + ", " + std::to_string(b) +
                 "): layers are 0 to 31");
        return;
    }
    Settings& s = Current();
    // Setting a rule to what it already is leaves the version alone, so nobody takes it for a
    // change.
    if (GetIgnoreLayerCollision(a, b) == ignore) return;
    // Both rows are written to keep the matrix symmetric, which lets a lookup read just one:
    // ignoring 3 and 5 sets bit 5 of row 3 and bit 3 of row 5.
    for (auto [row, column] : {std::pair{a, b}, std::pair{b, a}})
        s.ignored[row] = ignore ? s.ignored[row] | (1u << column) : s.ignored[row] & ~(1u << column);
    ++s.rulesVersion;
}

// A layer out of range counts as not ignored; the checks come first because they guard the array
// index and the shift.
bool Physics::GetIgnoreLayerCollision(int a, int b) {
    return IsLayer(a) && IsLayer(b) && (Current().ignored[a] >> b) & 1u;
}

void Physics::SetLayerName(int index, std::string name) {
    if (!IsLayer(index)) {
        LogError("Physics::SetLayerName(" + std::to_string(index) + "): layers are 0 to 31");
        return;
    }
    Current().names[index] = std::move(name);
}

std::string Physics::LayerName(int index) {
    return IsLayer(index) ? Current().names[index] : std::string();
}

void Physics::ResetSettings() {
    // The version goes on counting through a reset: 4 becomes 5, not 1 again, or a reader that
    // still held 1 would miss the change.
    const uint32_t version = Current().rulesVersion;
    Current() = Settings{};
    Current().names[0] = "Default";
    Current().rulesVersion = version + 1;
}

// ---- Queries ----

int Physics::OverlapBoxNonAlloc(glm::vec3 center, glm::vec3 halfExtents, std::span<Collider*> results,
                                glm::quat orientation, LayerMask mask) {
    PhysicsWorld* world = PhysicsWorld::Current();
    if (world == nullptr || results.empty() || mask.value == 0) return 0;
    world->Sync();
    btBoxShape shape(ToBullet(BoxHalfExtents(halfExtents)));
    FitMargin(shape);
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(Pose{center, glm::normalize(orientation)}.ToBullet());
    return world->Overlap(probe, results, mask);
}

int Physics::OverlapSphereNonAlloc(glm::vec3 center, float radius, std::span<Collider*> results,
                                   LayerMask mask) {
    PhysicsWorld* world = PhysicsWorld::Current();
    if (world == nullptr || results.empty() || mask.value == 0) return 0;
    world->Sync();
    // A negative radius is treated as 0. The probe keeps only a pointer to this shape, so the
    // shape has to live until Overlap returns.
    btSphereShape shape(std::max(radius, 0.0f));
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(Pose{center, glm::quat(1, 0, 0, 0)}.ToBullet());
    return world->Overlap(probe, results, mask);
}

int Physics::RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance,
                             LayerMask mask) {
    PhysicsWorld* world = PhysicsWorld::Current();
    const float length = std::min(maxDistance, kLongestRay);
    // Written as a negated comparison so that a NaN length is turned away as well. A zero
    // direction has to be caught here, before normalize divides by its length.
    if (world == nullptr || results.empty() || mask.value == 0 || !(length > 0.0f) ||
        glm::dot(ray.direction, ray.direction) == 0.0f)
        return 0;
    world->Sync();
    const glm::vec3 direction = glm::normalize(ray.direction);
    return world->Raycast(ray.origin, ray.origin + direction * length, results, mask, false);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask mask) {
    PhysicsWorld* world = PhysicsWorld::Current();
    const float length = std::min(maxDistance, kLongestRay);
    if (world == nullptr || mask.value == 0 || !(length > 0.0f) ||
        glm::dot(ray.direction, ray.direction) == 0.0f)
        return false;
    world->Sync();
    const glm::vec3 direction = glm::normalize(ray.direction);
    RaycastHit nearest;
    if (world->Raycast(ray.origin, ray.origin + direction * length, std::span(&nearest, 1), mask, true) == 0)
        return false;
    // Written only on a hit; after a miss the caller's value stands.
    hit = nearest;
    return true;
}

bool Physics::Raycast(const Ray& ray, float maxDistance, LayerMask mask) {
    RaycastHit ignored;
    return Raycast(ray, ignored, maxDistance, mask);
}

void Physics::SyncTransforms() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->Sync();
}

}  // namespace engine

namespace {
// Gravity, layers and the collision matrix as content has not yet changed them.
[[maybe_unused]] const bool kResetsPhysics =
    engine::AddProcessReset("physics", [] { engine::Physics::ResetSettings(); });
}  // namespace
