// LastPos: a reference position that catches up with its object only once it has moved far enough,
// and the displacement since then.
//
// Each frame direction = position - pos; once that is longer than treashold, pos jumps to the
// object (direction keeps the frame's value until the next frame). So slow creeping accumulates
// until it passes the threshold, and AutoFacing and the like see a steady heading.
#pragma once

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "platform/scene/component.h"

class LastPos : public engine::Behaviour {
  public:
    /// World distance the object must move away from pos before pos catches up.
    float treashold = 0.01f;
    /// The last recorded world position; the object's position when the component starts.
    glm::vec3 pos{0.0f};
    /// World position now minus pos, refreshed each frame.
    glm::vec3 direction{0.0f};
    /// The last direction whose squared length was above 1e-15.
    glm::vec3 nonZeroDirection{0.0f};

    void Start() override;
    void Update() override;

    /// Any movement since pos, even below the threshold.
    bool isMoving() const { return glm::dot(direction, direction) > 1e-15f; }
    /// Length of direction.
    float delta() const { return glm::length(direction); }

    /// Recomputes direction and nonZeroDirection now, without the catch-up, for code that has just
    /// moved the object and needs the values in the same frame.
    void UpdateCurrentData();
    /// pos = the position now, so direction is zero; nonZeroDirection is kept.
    void Reset();
};
