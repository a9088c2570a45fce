/*
 * Every cast ends in the Ray overload, which fills the shared hit buffer and hitCount that the
 * accessors read. Awake sizes the buffer and Start takes the camera, so pointer casts need Start
 * or UpdateCamera first.
 */
#include "harvo_runtime/ray_cast.h"

#include <algorithm>
#include <span>
#include <string>

#include "platform/base/errors.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"

void RayCast::Awake() {
    hitResult.assign(static_cast<size_t>(std::max(castCount, 0)), engine::RaycastHit{});
}

void RayCast::Start() {
    UpdateCamera();
}

void RayCast::UpdateCamera() {
    mainCamera = engine::Camera::main();
}

bool RayCast::Cast(glm::vec3 origin, glm::vec3 direction) {
    lastDirection = direction;
    return Cast(engine::Ray(origin, direction));
}

bool RayCast::Cast(const engine::Ray& ray) {
    hitCount = engine::Physics::RaycastNonAlloc(ray, std::span<engine::RaycastHit>(hitResult), maxDistance,
                                                layerMask);
    return hitCount > 0;
}

bool RayCast::CastReflect() {
    // A zero direction is left alone, since normalizing it would divide by zero.
    const glm::vec3 d =
        glm::dot(lastDirection, lastDirection) > 0.0f ? glm::normalize(lastDirection) : lastDirection;
    const glm::vec3 n = hitNormal();
    // For d = (0.6, -0.8, 0) and n = (0, 1, 0) the dot product is -0.8, giving (0.6, 0.8, 0). This
    // overload also remembers the new direction, so repeated calls keep bouncing.
    return Cast(hitPos(), d - 2.0f * glm::dot(d, n) * n);
}

engine::Ray RayCast::touchRay() const {
    if (!mainCamera)
        throw engine::NullReferenceError(
            "RayCast: no main camera to cast the pointer from; tag a camera "
            "'MainCamera' and call UpdateCamera");
    return mainCamera->ScreenPointToRay(engine::Input::mousePosition());
}

const engine::RaycastHit& RayCast::operator[](int i) const {
    // The limit is the buffer size, not hitCount, so entries past the count can be read but hold
    // older or blank hits.
    if (i < 0 || i >= static_cast<int>(hitResult.size()))
        throw engine::OutOfRangeError("RayCast: hit " + std::to_string(i) + " is outside the buffer of " +
                                      std::to_string(hitResult.size()));
    return hitResult[static_cast<size_t>(i)];
}

std::vector<glm::vec3> RayCast::list() const {
    std::vector<glm::vec3> points;
    for (int i = 0; i < hitCount; ++i)
        points.push_back(hitResult[static_cast<size_t>(i)].point);
    return points;
}
