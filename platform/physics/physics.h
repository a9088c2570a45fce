// Physics: the settings every physics world shares and the queries against the current one.
//
// Settings (gravity, layer names, the layer collision matrix) are process-wide: a host sets them
// once at start-up and they hold for every world; ResetSettings puts them back to their start.
//
// Queries look at the current world's colliders as they stand now: before answering, transform
// changes made since the last physics step are brought into the simulation. They use the real
// shapes, not their bounding boxes, include trigger colliders, skip colliders that are disabled or
// on inactive objects, and select colliders by the layer of their object. An empty mask selects
// nothing. Results go into caller-owned buffers in no particular order (not sorted by distance);
// at most the buffer's length is filled and the count filled is returned. Entries behind the
// count keep whatever they held before.
#pragma once

#include <limits>
#include <span>
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/physics/layer_mask.h"
#include "platform/physics/ray.h"
#include "platform/physics/raycast_hit.h"

namespace engine {

class Collider;

class Physics {
  public:
    static constexpr int kLayerCount = 32;

    // ---- Settings ----
    /// Acceleration of every body that uses gravity, in units/s²; (0, -9.81, 0) by default.
    static glm::vec3 gravity();
    static void SetGravity(glm::vec3 acceleration);

    /// Stops (or, with `ignore` false, restores) collisions between objects of layers `a` and `b`,
    /// both ways; trigger enters between them stop too. A body collides by the layer of the object
    /// that carries its Rigidbody; triggers and static colliders by their own. Queries are not
    /// affected. Layers outside 0..31 are refused with an error in the log. Every pair collides by
    /// default; changing the matrix rebuilds every collider, so set it up front.
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    /// True when collisions between layers `a` and `b` are switched off.
    static bool GetIgnoreLayerCollision(int a, int b);

    /// Names layer `index` (0..31) for LayerMask::GetMask and NameToLayer; an empty name unnames it.
    static void SetLayerName(int index, std::string name);
    /// The name of layer `index`; empty when unnamed or out of range.
    static std::string LayerName(int index);

    /// Back to the start: default gravity, only layer 0 named ("Default"), every layer pair colliding.
    static void ResetSettings();

    // ---- Queries ----
    /// Colliders touching the box at `center` with half sizes `halfExtents` (world units), turned by
    /// `orientation`.
    static int OverlapBoxNonAlloc(glm::vec3 center, glm::vec3 halfExtents, std::span<Collider*> results,
                                  glm::quat orientation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
                                  LayerMask mask = LayerMask::Everything());
    /// Colliders touching the sphere at `center` with `radius` (world units; below 0 counts as 0).
    static int OverlapSphereNonAlloc(glm::vec3 center, float radius, std::span<Collider*> results,
                                     LayerMask mask = LayerMask::Everything());
    /// Every collider the ray enters within `maxDistance` world units, one hit per collider.
    /// Rays are cut at 100 000 units. A collider the ray starts inside is not reported.
    static int RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results,
                               float maxDistance = std::numeric_limits<float>::infinity(),
                               LayerMask mask = LayerMask::Everything());
    /// The nearest hit along the ray, as RaycastNonAlloc would find it; `hit` is written only when
    /// there is one.
    static bool Raycast(const Ray& ray, RaycastHit& hit,
                        float maxDistance = std::numeric_limits<float>::infinity(),
                        LayerMask mask = LayerMask::Everything());
    /// Whether the ray hits anything within `maxDistance`.
    static bool Raycast(const Ray& ray, float maxDistance = std::numeric_limits<float>::infinity(),
                        LayerMask mask = LayerMask::Everything());

    /// Brings transform changes into the simulation now. Queries and steps do this themselves.
    static void SyncTransforms();
};

}  // namespace engine
