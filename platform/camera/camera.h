// Camera: a perspective view from its object's transform, over the whole screen.
//
// The camera looks along its transform's forward (+z), with its up (+y) up the screen; the
// transform's scale is ignored. Spaces the helpers convert between:
//   world     world units;
//   screen    pixels from the bottom-left corner, y up (Screen's size);
//   viewport  0..1 across the screen, (0, 0) bottom-left, (1, 1) top-right.
// In the three-component forms, z is the distance in world units in front of the camera, measured
// along its forward axis (negative behind it). Points level with the camera (z = 0) have no
// screen position.
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/physics/ray.h"
#include "platform/scene/component.h"

namespace engine {

class Camera : public Behaviour {
  public:
    Camera();
    ~Camera() override;

    /// Vertical field of view in degrees.
    float fieldOfView = 60.0f;
    /// Distances in world units in front of the camera where drawing starts and ends.
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    /// The sky behind everything (RGB, 0..1): its colour towards the top of the picture, and at
    /// the horizon, where the distance fog fades into it too.
    glm::vec3 skyColor{0.62f, 0.74f, 0.98f};
    glm::vec3 horizonColor{1.0f, 0.86f, 0.9f};

    /// The first enabled camera on an active object tagged "MainCamera", in creation order; nullptr if none.
    static Camera* main();

    /// Width over height of the screen.
    float aspect() const;

    /// World space to camera space (+x right, +y up, +z forward).
    glm::mat4 worldToCameraMatrix() const;
    /// Camera space to clip space: x and y to -1..1 across the view, depth -1 at the near plane and
    /// 1 at the far one.
    glm::mat4 projectionMatrix() const;

    /// The ray from the near plane through a screen point (pixels), away from the camera.
    Ray ScreenPointToRay(glm::vec2 pixels) const;
    Ray ViewportPointToRay(glm::vec2 viewport) const;

    glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
    glm::vec3 WorldToViewportPoint(glm::vec3 world) const;
    glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const;
    glm::vec3 ViewportToWorldPoint(glm::vec3 viewport) const;
    glm::vec3 ScreenToViewportPoint(glm::vec3 screen) const;
    glm::vec3 ViewportToScreenPoint(glm::vec3 viewport) const;
};

}  // namespace engine
