/*
 * Ties the knife's component types, and the members content may set on them, to the names content
 * uses. Fields go to ComponentRegistry and methods to MethodRegistry, each under its owning type.
 */
#include "game/knife/knife_components.h"

#include "game/flow/obstacle_collision.h"
#include "game/knife/cull_object.h"
#include "game/knife/cull_trigger.h"
#include "game/knife/joystick_input.h"
#include "game/knife/player_controller.h"
#include "game/knife/player_movement.h"
#include "game/knife/shock_wave.h"
#include "game/knife/slice_collider.h"
#include "game/knife/slicer_animation.h"
#include "game/soap/soap_collision.h"
#include "platform/content/component_registry.h"
#include "platform/particles/particle_system.h"
#include "platform/trails/trail_renderer.h"
#include "platform/ui/method_registry.h"

using engine::ComponentRegistry;
using engine::MethodRegistry;

void RegisterKnifeComponents() {
    // The fever timer is not listed: it is private run-time state, set when a fever starts.
    ComponentRegistry::Register<PlayerController>("PlayerController")
        .Field("collider", &PlayerController::collider)
        .Field("movement", &PlayerController::movement)
        .Field("slicerAnimation", &PlayerController::slicerAnimation)
        .Field("shockWave", &PlayerController::shockWave)
        .Field("speedLine", &PlayerController::speedLine)
        .Field("feverDuration", &PlayerController::feverDuration);
    // speed is left out because Start overwrites it with normalSpeed, so an authored value would
    // be lost.
    ComponentRegistry::Register<PlayerMovement>("PlayerMovement")
        .Field("normalSpeed", &PlayerMovement::normalSpeed)
        .Field("feverSpeed", &PlayerMovement::feverSpeed);
    // This type serves both the knife's own volume and the shock wave's, so each instance needs
    // its references set.
    ComponentRegistry::Register<SliceCollider>("SliceCollider")
        .Field("soapCollision", &SliceCollider::soapCollision)
        .Field("obstacleCollision", &SliceCollider::obstacleCollision)
        .Field("player", &SliceCollider::player);
    // moveEase shapes the lowering only; Up sets its own OutBack ease in code.
    ComponentRegistry::Register<SlicerAnimation>("SlicerAnimation")
        .Field("lookTarget", &SlicerAnimation::lookTarget)
        .Field("liftHeight", &SlicerAnimation::liftHeight)
        .Field("moveTime", &SlicerAnimation::moveTime)
        .Field("rotateDownTime", &SlicerAnimation::rotateDownTime)
        .Field("moveEase", &SlicerAnimation::moveEase);
    ComponentRegistry::Register<ShockWave>("ShockWave")
        .Field("collider", &ShockWave::collider)
        .Field("trailRenderer", &ShockWave::trailRenderer)
        .Field("offset", &ShockWave::offset)
        .Field("time", &ShockWave::time);
    // Called by name, Pulse starts from wherever the wave stands, since only
    // PlayerController::ShockWave moves it to the player first.
    MethodRegistry::Register<ShockWave>("Pulse", &ShockWave::Pulse);

    // Joystick steering and culling.
    ComponentRegistry::Register<JoystickInput>("JoystickInput")
        .Field("target", &JoystickInput::target)
        .Field("moveSpeed", &JoystickInput::moveSpeed);
    // No fields are needed: CullObject works on its own children and collider.
    ComponentRegistry::Register<CullObject>("CullObject");
    ComponentRegistry::Register<CullTrigger>("CullTrigger");
    // This is the same call CullTrigger makes on a touch, so content can show a group without one.
    MethodRegistry::Register<CullObject>("Enable", &CullObject::Enable);
}
