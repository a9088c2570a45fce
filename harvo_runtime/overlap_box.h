// OverlapBox and OverlapSphere: which colliders lie inside a box or sphere, on demand.
//
// Each allocates its result buffer once when it starts; every query overwrites the front of
// that buffer and stores how many entries it filled (entries behind keep older results).
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "platform/physics/collider.h"
#include "platform/physics/layer_mask.h"
#include "platform/scene/component.h"

class OverlapBox : public engine::Behaviour {
  public:
    /// Size of the result buffer (authored; read when the component starts).
    int resultMax = 20;
    /// Layers the query considers (authored); the empty mask matches nothing.
    engine::LayerMask layerMask;
    /// Entries filled by the last query.
    int overlapCount = 0;
    /// The result buffer, resultMax long once started.
    std::vector<engine::Collider*> hitResult;

    void Start() override;
    /// Queries the box at this object's world pose with half the size of the BoxCollider here.
    bool Overlap();
    bool hasOverlaped() const { return overlapCount > 0; }

  private:
    glm::vec3 halfExtents{0.0f};
};

class OverlapSphere : public engine::Behaviour {
  public:
    int resultMax = 20;
    /// Sphere radius in world units.
    float radius = 5.0f;
    engine::LayerMask layerMask;
    int overlapCount = 0;
    std::vector<engine::Collider*> hitResult;

    void Start() override;
    bool Overlap();
    /// Sets radius (it stays set), then Overlap().
    bool Overlap(float newRadius);
    bool hasOverlaped() const { return overlapCount > 0; }
};
