// RayCast: what a ray hits, on demand, from a point, from the screen pointer, or bounced.
//
// The hit buffer is made when the component is created; every cast overwrites its front and
// stores the count. Entries are in the order the query wrote them, not sorted by distance.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "platform/camera/camera.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/ray.h"
#include "platform/physics/raycast_hit.h"
#include "platform/scene/component.h"

class RayCast : public engine::Behaviour {
  public:
    /// Layers considered (authored); the empty mask hits nothing.
    engine::LayerMask layerMask;
    /// Size of the hit buffer (authored; read when the component is created).
    int castCount = 2;
    /// Ray length in world units (authored).
    float maxDistance = 50.0f;
    /// Hits filled by the last cast.
    int hitCount = 0;
    std::vector<engine::RaycastHit> hitResult;

    void Awake() override;
    void Start() override;

    /// Casts from `origin` along `direction`, remembering the direction for CastReflect.
    bool Cast(glm::vec3 origin, glm::vec3 direction);
    /// Casts a ready ray; the remembered direction stays as it was.
    bool Cast(const engine::Ray& ray);
    /// Casts through the pointer's screen position from the main camera.
    bool CastTouch() { return Cast(touchRay()); }
    /// Bounces: from hit 0's point along the last direction mirrored about hit 0's normal.
    bool CastReflect();
    /// Takes the current main camera again.
    void UpdateCamera();

    engine::Ray touchRay() const;
    bool hitSomethings() const { return hitCount > 0; }
    glm::vec3 hitPos() const { return (*this)[0].point; }
    glm::vec3 hitNormal() const { return (*this)[0].normal; }
    const engine::RaycastHit& operator[](int i) const;
    glm::vec3 GetPoint(int i) const { return (*this)[i].point; }
    glm::vec3 GetNormal(int i) const { return (*this)[i].normal; }
    /// The points of the filled hits, in buffer order, in a new list.
    std::vector<glm::vec3> list() const;

  private:
    glm::vec3 lastDirection{0.0f};
    engine::Ref<engine::Camera> mainCamera;
};
