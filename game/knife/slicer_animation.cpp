#include "game/knife/slicer_animation.h"

#include "core/tween_ext.h"
#include "harvo_runtime/game_util.h"
#include "platform/tween/tweens.h"

namespace {
constexpr glm::vec3 kWorldUp(0.0f, 1.0f, 0.0f);
// Back-curve bulge of the lift.
constexpr float kLiftOvershoot = 2.0f;
// How far the recoil kicks the knife back along its local z.
constexpr float kRecoilDistance = 1.0f;
}  // namespace

void SlicerAnimation::Start() {
    const glm::vec3 raised(0.0f, liftHeight, 0.0f);
    transform().SetLocalPosition(raised);
    SetLookAt(raised);
}

void SlicerAnimation::SetLookAt(glm::vec3 pos) {
    lookTarget->SetLocalPosition(glm::vec3(pos.x, pos.y, lookTarget->localPosition().z));
    transform().LookAt(lookTarget->position(), kWorldUp);
}

void SlicerAnimation::RotateToLevel() {
    TweenExt::setTweenId(GameUtil::TweenLookAt(transform(), forwardPos()).setTime(rotateDownTime),
                         rotateTween);
}

void SlicerAnimation::Down() {
    // A recoil still running snaps back to its start, so quick taps never walk the knife along z.
    moveZTween.SkipToEnd();
    SetLookAt(glm::vec3(0.0f));
    TweenExt::setTweenId(TweenExt::MoveLocalByZ(&gameObject(), -kRecoilDistance, moveTime * 0.5f)
                             .setEase(engine::Ease::OutSine)
                             .setLoopPingPong(1),
                         moveZTween);
    TweenExt::setTweenId(engine::Tweens::MoveLocalY(&transform(), 0.0f, moveTime).setEase(moveEase),
                         moveTween);
    RotateToLevel();
}

void SlicerAnimation::Up() {
    SetLookAt(glm::vec3(0.0f, liftHeight, 0.0f));
    TweenExt::setTweenId(engine::Tweens::MoveLocalY(&transform(), liftHeight, moveTime * 2.0f)
                             .setEase(engine::Ease::OutBack)
                             .setOvershoot(kLiftOvershoot),
                         moveTween);
    RotateToLevel();
}
