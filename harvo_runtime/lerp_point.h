// LerpPoint: springs its object toward a point between two other transforms.
//
// The point lies lerpValue of the way from startPos to endPos, but its height is its own: lerpValue2
// of the way from the higher end's height down to the lower end's, whichever end that is. The
// object follows through a soft, overdamped spring (smooth time 1, friction 2, acceleration rate
// 0.5), so it trails behind moving ends and settles without wobbling. It moves only while updating.
#pragma once

#include <glm/vec3.hpp>

#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"

class LerpPoint : public engine::Behaviour {
  public:
    /// First end of the segment.
    engine::Ref<engine::Transform> startPos;
    /// Second end of the segment.
    engine::Ref<engine::Transform> endPos;
    /// Where along the segment the point lies (0 at startPos, 1 at endPos; clamped).
    float lerpValue = 0.5f;
    /// Where its height lies between the higher end (0) and the lower end (1; clamped).
    float lerpValue2 = 0.6f;
    /// The object is moved only while this is true; other code may switch it.
    bool updating = true;

    void Update() override;

    /// The point the object was pulled toward in the last update.
    glm::vec3 target() const { return midPos; }
    /// The spring's velocity, kept between frames (also while not updating).
    glm::vec3 velocity() const { return velocitySpring; }

  private:
    glm::vec3 midPos{0.0f};
    glm::vec3 velocitySpring{0.0f};
};
