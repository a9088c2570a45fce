// Registration of the run's components: the knife, the soap, the run's edges and score.
#include "core/cool_down.h"
#include "game/feedback/player_taptic.h"
#include "game/flow/check_first_touch.h"
#include "game/flow/ending.h"
#include "game/flow/obstacle_collision.h"
#include "game/flow/score_manager.h"
#include "game/knife/player_controller.h"
#include "game/knife/player_movement.h"
#include "game/knife/shock_wave.h"
#include "game/knife/slice_collider.h"
#include "game/knife/slicer_animation.h"
#include "game/soap/soap.h"
#include "game/soap/soap_collision.h"
#include "game/soap/soap_piece.h"
#include "platform/content/asset_codecs.h"
#include "platform/content/component_registry.h"
#include "platform/particles/particle_system.h"
#include "platform/render/renderer.h"
#include "platform/trails/trail_renderer.h"
#include "platform/tween/ease.h"

using engine::ComponentRegistry;

namespace {}  // namespace

// Uses the component registry alone: the types here get authored fields but no commands that
// content could call by name. A method that a button or callback list should run would also need a
// MethodRegistry line.
void RegisterRunComponents() {
    // The run's edges and score.
    ComponentRegistry::Register<CheckFirstTouch>("CheckFirstTouch")
        .Field("controller", &CheckFirstTouch::controller);
    ComponentRegistry::Register<Ending>("Ending").Field("confetti", &Ending::confetti);
    // Registered without fields, so that content can still name the type; SliceCollider has a
    // field that is set up to point at one.
    ComponentRegistry::Register<ObstacleCollision>("ObstacleCollision");
    ComponentRegistry::Register<ScoreManager>("ScoreManager");

    // The player and the knife.
    ComponentRegistry::Register<PlayerController>("PlayerController")
        .Field("collider", &PlayerController::collider)
        .Field("movement", &PlayerController::movement)
        .Field("slicerAnimation", &PlayerController::slicerAnimation)
        .Field("shockWave", &PlayerController::shockWave)
        .Field("speedLine", &PlayerController::speedLine)
        .Field("feverDuration", &PlayerController::feverDuration);
    // Tuning the fever touches two components: its speed is set here, its length by feverDuration
    // on PlayerController.
    ComponentRegistry::Register<PlayerMovement>("PlayerMovement")
        .Field("normalSpeed", &PlayerMovement::normalSpeed)
        .Field("feverSpeed", &PlayerMovement::feverSpeed);
    // All three fields are links to other parts of the run, not tuning values, so a knife set up
    // in content has to fill them in.
    ComponentRegistry::Register<SliceCollider>("SliceCollider")
        .Field("soapCollision", &SliceCollider::soapCollision)
        .Field("obstacleCollision", &SliceCollider::obstacleCollision)
        .Field("player", &SliceCollider::player);
    // The timings of the move and of the downward turn are separate keys, while the one easing key
    // is moveEase.
    ComponentRegistry::Register<SlicerAnimation>("SlicerAnimation")
        .Field("lookTarget", &SlicerAnimation::lookTarget)
        .Field("liftHeight", &SlicerAnimation::liftHeight)
        .Field("moveTime", &SlicerAnimation::moveTime)
        .Field("rotateDownTime", &SlicerAnimation::rotateDownTime)
        .Field("moveEase", &SlicerAnimation::moveEase);
    // The keys "time" and "offset" are short and general, but they belong to ShockWave alone;
    // other classes can use the same names without a clash.
    ComponentRegistry::Register<ShockWave>("ShockWave")
        .Field("collider", &ShockWave::collider)
        .Field("trailRenderer", &ShockWave::trailRenderer)
        .Field("offset", &ShockWave::offset)
        .Field("time", &ShockWave::time);

    // The soap. Soap.materials waits for a material field type in content.
    ComponentRegistry::Register<Soap>("Soap")
        .Field("bottom", &Soap::bottom)
        .Field("pieces", &Soap::pieces)
        .Field("materials", &Soap::materials)
        .Field("destroyDelay", &Soap::destroyDelay);
    // The link between a soap and its pieces is authored at both ends: Soap lists its pieces, and
    // each SoapPiece names its soap. When a piece is added or moved to another soap, both fields
    // need the change.
    ComponentRegistry::Register<SoapPiece>("SoapPiece").Field("soap", &SoapPiece::soap);
    ComponentRegistry::Register<SoapCollision>("SoapCollision")
        .Field("spreadRatio", &SoapCollision::spreadRatio)
        .Field("force", &SoapCollision::force);

    // The haptic pulse of a cut, and the cooldown it is authored with.
    ComponentRegistry::Register<PlayerTaptic>("PlayerTaptic").Field("coolDown", &PlayerTaptic::coolDown);
    // CoolDown goes through Register, as components do, and not through RegisterStruct as
    // ProgressData does. Its duration and unscaleTime are therefore keys of CoolDown and are not
    // listed among PlayerTaptic's.
    ComponentRegistry::Register<CoolDown>("CoolDown")
        .Field("duration", &CoolDown::duration)
        .Field("unscaleTime", &CoolDown::unscaleTime);
}
