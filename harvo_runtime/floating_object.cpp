/*
 * Swings the local position between two ends with a ping-pong tween, whose id in mainTween lets
 * Cancel reach the swing that Move started.
 */
#include "harvo_runtime/floating_object.h"

#include "core/tween_ext.h"
#include "platform/scene/transform.h"
#include "platform/tween/tweens.h"

void FloatingObject::Start() {
    if (autoStart) Move();
}

void FloatingObject::Move() {
    engine::Transform& tf = transform();
    const glm::vec3 rest = tf.localPosition();
    TweenExt::setTweenId(engine::Tweens::MoveLocal(&tf, rest + offset, duration)
                             .setFrom(rest)
                             .setEase(engine::Ease::InOutSine)
                             .setLoopPingPong(),
                         mainTween);
}

void FloatingObject::Cancel() {
    if (mainTween.isNotTweening()) return;
    // A finite count replaces the endless repeat, so the motion ends by itself instead of freezing
    // mid-swing.
    mainTween.tween().setRepeat(2);
}
