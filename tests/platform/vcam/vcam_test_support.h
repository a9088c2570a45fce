// A small camera rig for camera-system tests: a target point and virtual cameras that frame it.
#pragma once

#include <string>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/scene/game_object.h"
#include "platform/time/time.h"
#include "platform/vcam/virtual_camera.h"

namespace engine {

/// A virtual camera tilted `pitchDegrees` down that follows and looks at `target`.
inline VirtualCamera& MakeRigCamera(std::string name, Transform& target, int priority, float distance,
                                    float fieldOfView, float pitchDegrees = 30.0f) {
    GameObject& object = CreateGameObject(std::move(name));
    object.transform().SetEulerAngles({pitchDegrees, 0.0f, 0.0f});
    VirtualCamera& camera = object.AddComponent<VirtualCamera>();
    camera.priority = priority;
    camera.follow = &target;
    camera.lookAt = &target;
    camera.body.cameraDistance = distance;
    camera.lens.fieldOfView = fieldOfView;
    return camera;
}

/// Moves its object along a fixed velocity (world units per second) each Update, as the player runs.
struct Runner : Behaviour {
    glm::vec3 velocity{0.0f, 0.0f, 7.0f};
    void Update() override { transform().Translate(velocity * Time::deltaTime()); }
};

}  // namespace engine
