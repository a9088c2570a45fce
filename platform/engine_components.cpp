/*
 * Runs the registration function of each listed module behind a single entry point, and does so
 * once per process.
 */
#include "platform/engine_components.h"

#include "platform/audio/audio_components.h"
#include "platform/camera/camera_components.h"
#include "platform/deform/deform_components.h"
#include "platform/joystick/joystick_components.h"
#include "platform/mesh_slicer/mesh_slicer_components.h"
#include "platform/particles/particle_components.h"
#include "platform/paths/path_components.h"
#include "platform/physics/physics_components.h"
#include "platform/pool/pool_components.h"
#include "platform/post/post_components.h"
#include "platform/render/render_components.h"
#include "platform/shapes/shape_components.h"
#include "platform/splines/spline_components.h"
#include "platform/trails/trail_components.h"
#include "platform/tween/tween_components.h"
#include "platform/ui/ui_components.h"
#include "platform/vcam/vcam_components.h"

namespace engine {

void RegisterEngineComponents() {
    // A plain flag without a lock, so first calls must not overlap on different threads.
    static bool registered = false;
    if (registered) return;
    // Set before the list runs, so a call made from inside a module's registration returns at once
    // instead of recursing. It also stays set if a registration throws, so a later call does not
    // try again.
    registered = true;
    // A new module needs its own call in this list for its types to be registered here.
    RegisterTweenComponents();
    RegisterPhysicsComponents();
    RegisterShapeComponents();
    RegisterCameraComponents();
    RegisterRenderComponents();
    RegisterParticleComponents();
    RegisterTrailComponents();
    RegisterUiComponents();
    RegisterVcamComponents();
    RegisterPostComponents();
    RegisterAudioComponents();
    RegisterPoolComponents();
    RegisterPathComponents();
    RegisterSplineComponents();
    RegisterJoystickComponents();
    RegisterMeshSlicerComponents();
    RegisterDeformComponents();
}

}  // namespace engine
