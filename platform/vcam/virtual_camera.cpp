/*
 * Keeps the list of enabled virtual cameras, picks the winner among them and computes the view a
 * camera asks for. Position is settled first, from the follow target and the object's own
 * rotation, and only then is the rotation turned toward the look-at point, since that direction
 * depends on the position.
 */
#include "platform/vcam/virtual_camera.h"

#include <algorithm>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

#include "platform/vcam/camera_brain.h"

namespace engine {

namespace {

// Every active and enabled virtual camera.
std::vector<VirtualCamera*>& Enabled() {
    static auto* cameras = new std::vector<VirtualCamera*>;  // never destroyed: see Object
    return *cameras;
}

// Counts up on every enable and is never reset, so equal priorities still give one clear winner.
uint64_t activations = 0;

// Turns +z onto `forward` with +y as close to world up as it can.
glm::quat LookAlong(glm::vec3 forward) {
    const glm::vec3 f = glm::normalize(forward);
    glm::vec3 right = glm::cross(glm::vec3(0, 1, 0), f);
    // Looking straight up or down: any right vector will do; take world x's.
    if (glm::dot(right, right) < 1e-12f) right = glm::cross(f, glm::vec3(0, 0, f.y > 0.0f ? 1.0f : -1.0f));
    right = glm::normalize(right);
    // The columns are where +x, +y and +z end up, which makes this a right-handed rotation.
    return glm::quat_cast(glm::mat3(right, glm::cross(f, right), f));
}

}  // namespace

CameraState VirtualCamera::State() const {
    const Transform& own = transform();
    CameraState state;
    state.rotation = own.rotation();
    state.position = own.position();
    state.lens = lens;
    if (const Transform* target = follow.Get()) {
        const glm::vec3 forward = state.rotation * glm::vec3(0, 0, 1);
        // With the target at the origin, no offset, no rotation and distance 10, the camera lands
        // at (0, 0, -10).
        state.position = target->position() + body.followOffset - forward * body.cameraDistance;
    }
    if (const Transform* target = lookAt.Get()) {
        const glm::vec3 toward = target->position() - state.position;
        // When both points coincide there is no direction to normalize, so the object's rotation
        // is kept.
        if (glm::dot(toward, toward) > 1e-12f) state.rotation = LookAlong(toward);
    }
    return state;
}

bool VirtualCamera::isLive() const {
    for (const CameraBrain* brain : CameraBrain::Enabled())
        if (brain->ActiveVirtualCamera() == this || brain->OutgoingVirtualCamera() == this) return true;
    return false;
}

void VirtualCamera::OnEnable() {
    activation = ++activations;
    Enabled().push_back(this);
}

void VirtualCamera::OnDisable() {
    std::erase(Enabled(), this);
}

// The result does not depend on list order, because activation numbers settle ties.
VirtualCamera* VirtualCamera::Best() {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* camera : Enabled())
        if (best == nullptr || camera->priority > best->priority ||
            (camera->priority == best->priority && camera->activation > best->activation))
            best = camera;
    return best;
}

}  // namespace engine
