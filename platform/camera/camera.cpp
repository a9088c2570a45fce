/*
 * Turns a camera's transform and lens fields into matrices, rays and point conversions, and keeps
 * a list of live cameras from which the main one is picked. Screen conversions go through viewport
 * space, and the viewport/world pair does the perspective work using the half-size of the view at
 * a given depth. Nothing is cached, so a change to the transform, the lens or the screen size
 * shows in the next call.
 */
#include "platform/camera/camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/camera/screen.h"
#include "platform/scene/game_object.h"

namespace engine {

namespace {
// Every live camera, in creation order.
std::vector<Camera*>& Cameras() {
    static auto* cameras = new std::vector<Camera*>;  // never destroyed: see Object
    return *cameras;
}
}  // namespace

Camera::Camera() {
    Cameras().push_back(this);
}

// Leaving the list here keeps main() from reaching a destroyed camera.
Camera::~Camera() {
    std::erase(Cameras(), this);
}

Camera* Camera::main() {
    for (Camera* camera : Cameras())
        if (camera->isActiveAndEnabled() && camera->gameObject().CompareTag("MainCamera")) return camera;
    return nullptr;
}

float Camera::aspect() const {
    return Screen::aspect();
}

glm::mat4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    const glm::quat inverse = glm::inverse(t.rotation());
    // The inverse of rotate-then-move: the camera's position is subtracted first, then its
    // rotation undone. Scale never enters.
    return glm::mat4_cast(inverse) * glm::translate(glm::mat4(1.0f), -t.position());
}

glm::mat4 Camera::projectionMatrix() const {
    const float f = 1.0f / std::tan(glm::radians(fieldOfView) * 0.5f);
    const float n = nearClipPlane, d = farClipPlane;
    glm::mat4 m(0.0f);
    m[0][0] = f / aspect();
    m[1][1] = f;
    // These two depth terms give -n at the near plane and d at the far one; dividing by w = z
    // turns them into -1 and 1.
    m[2][2] = (d + n) / (d - n);
    m[2][3] = 1.0f;  // w = z: the camera looks along +z
    m[3][2] = -2.0f * d * n / (d - n);
    return m;
}

Ray Camera::ScreenPointToRay(glm::vec2 pixels) const {
    return ViewportPointToRay(glm::vec2(ScreenToViewportPoint(glm::vec3(pixels, 0.0f))));
}

Ray Camera::ViewportPointToRay(glm::vec2 viewport) const {
    const glm::vec3 onNearPlane = ViewportToWorldPoint(glm::vec3(viewport, nearClipPlane));
    // The direction runs from the camera's position to the near-plane point, so the ray starts
    // where drawing starts, not at the camera.
    return Ray(onNearPlane, onNearPlane - transform().position());
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

glm::vec3 Camera::WorldToViewportPoint(glm::vec3 world) const {
    const Transform& t = transform();
    const glm::vec3 local = glm::inverse(t.rotation()) * (world - t.position());
    // Half the view's height at the point's depth: with a 60 degree field and z = 10 it is 5.77,
    // so a point 5.77 up lands on y = 1. Behind the camera it is negative, which mirrors x and y;
    // callers tell such points by their negative z.
    const float halfHeight = std::tan(glm::radians(fieldOfView) * 0.5f) * local.z;
    const float halfWidth = halfHeight * aspect();
    return {0.5f + 0.5f * local.x / halfWidth, 0.5f + 0.5f * local.y / halfHeight, local.z};
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

glm::vec3 Camera::ViewportToWorldPoint(glm::vec3 viewport) const {
    const Transform& t = transform();
    const float halfHeight = std::tan(glm::radians(fieldOfView) * 0.5f) * viewport.z;
    const float halfWidth = halfHeight * aspect();
    // Maps 0..1 to -1..1 before scaling, undoing WorldToViewportPoint. At z = 0 both half-sizes
    // are zero and every viewport point gives the camera's position.
    const glm::vec3 local((viewport.x * 2.0f - 1.0f) * halfWidth, (viewport.y * 2.0f - 1.0f) * halfHeight,
                          viewport.z);
    return t.position() + t.rotation() * local;
}

glm::vec3 Camera::ScreenToViewportPoint(glm::vec3 screen) const {
    return {screen.x / static_cast<float>(Screen::width()), screen.y / static_cast<float>(Screen::height()),
            screen.z};
}

glm::vec3 Camera::ViewportToScreenPoint(glm::vec3 viewport) const {
    return {viewport.x * static_cast<float>(Screen::width()),
            viewport.y * static_cast<float>(Screen::height()), viewport.z};
}

}  // namespace engine
