/*
 * Ties the camera's lens and sky fields to the names content uses for them; changing a string here
 * changes what content has to write.
 */
#include "platform/camera/camera_components.h"

#include "platform/camera/camera.h"
#include "platform/content/component_registry.h"

namespace engine {

void RegisterCameraComponents() {
    ComponentRegistry::Register<Camera>("Camera")
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("skyColor", &Camera::skyColor)
        .Field("horizonColor", &Camera::horizonColor);
}

}  // namespace engine
