/*
 * Binds the names used in content to the feedback classes: ComponentRegistry gets each type with
 * its fields, and MethodRegistry gets the methods that can be called by name. The strings are the
 * contract with content, so a C++ member can be renamed freely, while a changed string no longer
 * matches content that uses the old one.
 */
#include "game/feedback/feedback_components.h"

#include "core/cool_down.h"
#include "game/feedback/blip.h"
#include "game/feedback/camera_manager.h"
#include "game/feedback/dolly_zoom.h"
#include "game/feedback/end_view.h"
#include "game/feedback/fever_bar.h"
#include "game/feedback/fever_bar_flicker.h"
#include "game/feedback/moment_toasts.h"
#include "game/feedback/object_erupt.h"
#include "game/feedback/player_taptic.h"
#include "game/feedback/positive_feedback.h"
#include "game/feedback/rank_label.h"
#include "game/feedback/screen_shake.h"
#include "game/feedback/squash_on_cut.h"
#include "game/feedback/wall_hit_feedback.h"
#include "game/soap/soap.h"
#include "platform/content/component_registry.h"
#include "platform/deform/deformable.h"
#include "platform/deform/deformers.h"
#include "platform/ui/method_registry.h"
#include "platform/ui/text_mesh.h"

using engine::ComponentRegistry;
using engine::MethodRegistry;

void RegisterFeedbackComponents() {
    // The haptic pulse of a cut (its cooldown is the core layer's).
    ComponentRegistry::Register<PlayerTaptic>("PlayerTaptic").Field("coolDown", &PlayerTaptic::coolDown);

    // The slice rewards.
    ComponentRegistry::Register<Blip>("Blip")
        .Field("showDuration", &Blip::showDuration)
        .Field("stayDuration", &Blip::stayDuration)
        .Field("exitDuration", &Blip::exitDuration);
    ComponentRegistry::Register<RankLabel>("RankLabel").Field("textMesh", &RankLabel::textMesh);
    ComponentRegistry::Register<PositiveFeedback>("PositiveFeedback")
        .Field("playerTF", &PositiveFeedback::playerTF)
        .Field("rankLabel", &PositiveFeedback::rankLabel)
        .Field("blip", &PositiveFeedback::blip);
    // Blip's methods work on the disc that Blip::Start looks up, which is why disc is not among
    // the fields above. Before Start has run there is no disc for them to change.
    MethodRegistry::Register<Blip>("Play", &Blip::Play);
    // The name keeps the member's spelling, and content must use the same one.
    MethodRegistry::Register<Blip>("Disapear", &Blip::Disapear);
    MethodRegistry::Register<Blip>("Hide", &Blip::Hide);
    MethodRegistry::Register<RankLabel>("Show", &RankLabel::Show);

    // The fever bar and the camera rig.
    ComponentRegistry::Register<FeverBarFlicker>("FeverBarFlicker")
        .Inherit<Flicker>()
        .Field("mPImage", &FeverBarFlicker::mPImage)
        .Field("color", &FeverBarFlicker::color)
        .Field("scaleBy", &FeverBarFlicker::scaleBy);
    // The current bar and hasFever are static, shared by the whole process, so they are not fields
    // here. cdTime starts at 0 in the class, so the length of the drain has to come from content.
    ComponentRegistry::Register<FeverBar>("FeverBar")
        .Field("fillBar", &FeverBar::fillBar)
        .Field("feverBarFlicker", &FeverBar::feverBarFlicker)
        .Field("releaseText", &FeverBar::releaseText)
        .Field("cdTime", &FeverBar::cdTime);
    // followTransform, followOffset and followMode are left out because Follow and Freeze set them
    // while the game runs.
    ComponentRegistry::Register<CameraManager>("CameraManager")
        .Field("normalCam", &CameraManager::normalCam)
        .Field("zoomCam", &CameraManager::zoomCam)
        .Field("cameraAgent", &CameraManager::cameraAgent);
    // With width as a field, SetFieldOfView and SetDistance have a width to hold even when
    // StoreWidth has not run; the class starts it at 5.
    ComponentRegistry::Register<DollyZoom>("DollyZoom")
        .Field("fieldOfView", &DollyZoom::fieldOfView)
        .Field("distance", &DollyZoom::distance)
        .Field("width", &DollyZoom::width);
    ComponentRegistry::Register<ScreenShake>("ScreenShake")
        .Field("sourceLight", &ScreenShake::sourceLight)
        .Field("sourceMedium", &ScreenShake::sourceMedium)
        .Field("sourceHeavy", &ScreenShake::sourceHeavy);
    // Each setter stores its input and runs the matching Change method, so a call by name acts on
    // the camera at once.
    MethodRegistry::Register<DollyZoom>("SetFieldOfView", &DollyZoom::SetFieldOfView);
    MethodRegistry::Register<DollyZoom>("SetDistance", &DollyZoom::SetDistance);
    // Call this before the setters when the camera's present framing is the one to keep.
    MethodRegistry::Register<DollyZoom>("StoreWidth", &DollyZoom::StoreWidth);
    // The content names of the three shakes drop the leading underscore of the members they call.
    MethodRegistry::Register<ScreenShake>("LightShake", &ScreenShake::_LightShake);
    MethodRegistry::Register<ScreenShake>("MediumShake", &ScreenShake::_MediumShake);
    MethodRegistry::Register<ScreenShake>("HeavyShake", &ScreenShake::_HeavyShake);

    // The object eruption.
    ComponentRegistry::Register<ObjectErupt>("ObjectErupt")
        .Field("objectPool", &ObjectErupt::objectPool)
        .Field("target", &ObjectErupt::target)
        .Field("audioCom", &ObjectErupt::audioCom)
        .Field("spreadRadius", &ObjectErupt::spreadRadius);
    // Spread also has an overload taking a count and a delay. The cast picks the one without
    // arguments, since the address of an overloaded method does not say which is meant.
    MethodRegistry::Register<ObjectErupt>("Spread",
                                          static_cast<void (ObjectErupt::*)()>(&ObjectErupt::Spread));
    // Cast for the same reason: Erupt(int, float) exists beside this one.
    MethodRegistry::Register<ObjectErupt>("Erupt", static_cast<void (ObjectErupt::*)()>(&ObjectErupt::Erupt));
    // The component's OnDestroy runs the same cleanup, so a call by name just does it earlier.
    MethodRegistry::Register<ObjectErupt>("RemoveSpawnGroup", &ObjectErupt::RemoveSpawnGroup);
    // Releases one homing object; the arc kind is reached through Spread.
    MethodRegistry::Register<ObjectErupt>("Spawn", &ObjectErupt::Spawn);

    // The moments of feedback: the wall hit, the end view and the toasts.
    ComponentRegistry::Register<WallHitFeedback>("WallHitFeedback")
        .Field("hitStopSteps", &WallHitFeedback::hitStopSteps)
        .Field("shake", &WallHitFeedback::shake);
    ComponentRegistry::Register<EndView>("EndView")
        .Field("offset", &EndView::offset)
        .Field("time", &EndView::time);
    // No method is registered, as MomentToasts works from LevelStart and its own Update.
    ComponentRegistry::Register<MomentToasts>("MomentToasts").Field("feverReady", &MomentToasts::feverReady);
    MethodRegistry::Register<WallHitFeedback>("OnWallHit", &WallHitFeedback::OnWallHit);
    // Lets the glide be started by name as well as by LevelComplete.
    MethodRegistry::Register<EndView>("Frame", &EndView::Frame);

    // The jelly block's squash on its first cut.
    ComponentRegistry::Register<SquashOnCut>("SquashOnCut")
        .Field("soap", &SquashOnCut::soap)
        .Field("deformer", &SquashOnCut::deformer)
        .Field("pieces", &SquashOnCut::pieces)
        .Field("squash", &SquashOnCut::squash)
        .Field("time", &SquashOnCut::time);
    MethodRegistry::Register<SquashOnCut>("Squash", &SquashOnCut::Squash);
}
