/*
 * Mixes two camera states part by part; the weight is not clamped, so a value outside 0 to 1
 * extrapolates.
 */
#include "platform/vcam/camera_state.h"

#include <glm/common.hpp>

namespace engine {

CameraState BlendStates(const CameraState& from, const CameraState& to, float weight) {
    CameraState blended;
    blended.position = glm::mix(from.position, to.position, weight);
    blended.rotation = glm::normalize(glm::slerp(from.rotation, to.rotation, weight));
    // Going from 60 to 40 degrees at weight 0.25 gives 55.
    blended.lens.fieldOfView = glm::mix(from.lens.fieldOfView, to.lens.fieldOfView, weight);
    blended.lens.nearClipPlane = glm::mix(from.lens.nearClipPlane, to.lens.nearClipPlane, weight);
    blended.lens.farClipPlane = glm::mix(from.lens.farClipPlane, to.lens.farClipPlane, weight);
    return blended;
}

}  // namespace engine
