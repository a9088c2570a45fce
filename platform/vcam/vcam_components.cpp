/*
 * Describes the camera system's types to the component registry, pairing a text name with a member
 * pointer for each setting. Lens and FramingBody are registered ahead of VirtualCamera, whose lens
 * and body fields have those types.
 */
#include "platform/vcam/vcam_components.h"

#include "platform/content/component_registry.h"
#include "platform/vcam/camera_brain.h"
#include "platform/vcam/impulse_source.h"
#include "platform/vcam/virtual_camera.h"

namespace engine {

void RegisterVcamComponents() {
    ComponentRegistry::RegisterStruct<Lens>("Lens")
        .Field("fieldOfView", &Lens::fieldOfView)
        .Field("nearClipPlane", &Lens::nearClipPlane)
        .Field("farClipPlane", &Lens::farClipPlane);
    ComponentRegistry::RegisterStruct<FramingBody>("FramingBody")
        .Field("cameraDistance", &FramingBody::cameraDistance)
        .Field("followOffset", &FramingBody::followOffset);
    // The activation number is left out because OnEnable assigns it afresh.
    ComponentRegistry::Register<VirtualCamera>("VirtualCamera")
        .Field("priority", &VirtualCamera::priority)
        .Field("lens", &VirtualCamera::lens)
        .Field("follow", &VirtualCamera::follow)
        .Field("lookAt", &VirtualCamera::lookAt)
        .Field("body", &VirtualCamera::body);
    // Just the settings are named here; the blend, the current view and the impulse list are
    // runtime state.
    ComponentRegistry::Register<CameraBrain>("CameraBrain")
        .Field("defaultBlend", &CameraBrain::defaultBlend)
        .Field("blendEase", &CameraBrain::blendEase)
        .Field("ignoreTimeScale", &CameraBrain::ignoreTimeScale)
        .Field("writeTransform", &CameraBrain::writeTransform)
        .Field("listenToImpulses", &CameraBrain::listenToImpulses)
        .Field("impulseGain", &CameraBrain::impulseGain);
    // Impulse itself is not registered, as GenerateImpulse builds it from these fields with
    // amplitude already multiplied into the velocity.
    ComponentRegistry::Register<ImpulseSource>("ImpulseSource")
        .Field("defaultVelocity", &ImpulseSource::defaultVelocity)
        .Field("amplitude", &ImpulseSource::amplitude)
        .Field("duration", &ImpulseSource::duration)
        .Field("frequency", &ImpulseSource::frequency);
}

}  // namespace engine
