// CameraState: what a view is, the pose and lens the real camera takes from the camera system.
//
// Lens settings are one record: code that changes one of them reads the whole record, changes
// that value and writes the record back, so the others stay as they were.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

struct Lens {
    /// Vertical field of view in degrees.
    float fieldOfView = 60.0f;
    /// Distances in world units in front of the camera where drawing starts and ends.
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;

    friend bool operator==(const Lens&, const Lens&) = default;
};

struct CameraState {
    /// World position (world units).
    glm::vec3 position{0.0f};
    /// World rotation; the view looks along rotation × +z with rotation × +y up the screen.
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Lens lens;
};

/// The state `weight` of the way from `from` to `to` (0 gives `from`, 1 `to`): positions and lens
/// values in a straight line, rotations along the shorter arc.
CameraState BlendStates(const CameraState& from, const CameraState& to, float weight);

}  // namespace engine
