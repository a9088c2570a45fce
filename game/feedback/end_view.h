// EndView: frames the finished level for the win card.
//
// The player stops just short of the finish line, where the view would be filled by the finish
// banner's checks. On LevelComplete the camera's target point glides (CameraManager.SmoothLookAt)
// to `offset` from this object, past the banner, so the card stands over the open track and the
// sky. Sits on the finish line; does nothing without a camera rig.
#pragma once

#include <glm/vec3.hpp>

#include "platform/scene/component.h"

class EndView : public engine::Behaviour {
  public:
    /// Where the camera's target goes, from this object's position (world units).
    glm::vec3 offset{0.0f, 1.0f, 10.0f};
    /// Seconds of the glide.
    float time = 1.2f;

    /// Starts the glide.
    void Frame();

    /// Listens for LevelComplete.
    void Awake() override;
};
