/*
 * Drives a Disc's radius and thickness through a grow, hold and fade cycle. Start takes the disc
 * and hides it, Play starts the growth and sets a timer, and the timer calls Disapear for the
 * fade. Both phases keep their tweens in the same two ids, which Hide and Play cancel before they
 * touch the disc.
 */
#include "game/feedback/blip.h"

#include "core/tween_ext.h"
#include "platform/scene/game_object.h"
#include "platform/shapes/shapes.h"
#include "platform/tween/ease.h"
#include "tween_ext/tween_ext_shapes.h"

namespace {
constexpr float kShownRadius = 1.0f;
constexpr float kExitRadius = 1.4f;
constexpr float kShownThickness = 0.5f;
}  // namespace

void Blip::Start() {
    disc = gameObject().GetComponent<engine::Disc>();
    Hide();
}

void Blip::Hide() {
    radiusTween.Cancel();
    thickTween.Cancel();
    disc->radius = 0.0f;
    disc->thickness = 0.0f;
}

void Blip::Play() {
    radiusTween.Cancel();
    thickTween.Cancel();
    TweenExt::setTweenId(TweenExtShape::TweenRadius(disc.Get(), glm::vec2(0.0f, kShownRadius))
                             .setTime(showDuration)
                             .setEase(engine::Ease::InSine),
                         radiusTween);
    TweenExt::setTweenId(TweenExtShape::TweenThick(disc.Get(), glm::vec2(0.0f, kShownThickness))
                             .setTime(showDuration)
                             .setEase(engine::Ease::InOutSine),
                         thickTween);
    // With the default times the fade starts 0.1 + 0.2 = 0.3 seconds after Play and ends at 0.6.
    TweenExt::After(this, showDuration + stayDuration, &Blip::Disapear);
}

void Blip::Disapear() {
    // Starts from the values Play's tweens end on, so the ring does not jump.
    TweenExt::setTweenId(TweenExtShape::TweenRadius(disc.Get(), glm::vec2(kShownRadius, kExitRadius))
                             .setTime(exitDuration)
                             .setEase(engine::Ease::OutSine),
                         radiusTween);
    TweenExt::setTweenId(TweenExtShape::TweenThick(disc.Get(), glm::vec2(kShownThickness, 0.0f))
                             .setTime(exitDuration)
                             .setEase(engine::Ease::InOutSine),
                         thickTween);
}
