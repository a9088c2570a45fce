/*
 * Runs each wave as one tween: Pulse switches the trail and the volume on, and the completion
 * callback switches both off.
 */
#include "game/knife/shock_wave.h"

#include "core/tween_ext.h"
#include "game/knife/slice_collider.h"
#include "platform/trails/trail_renderer.h"
#include "platform/tween/ease.h"

void ShockWave::Start() {
    trailRenderer->emitting = false;
}

void ShockWave::Pulse() {
    // Points left from before the wave was repositioned would draw a streak to its new start.
    trailRenderer->Clear();
    trailRenderer->emitting = true;
    collider->SetActive(true);
    TweenExt::MoveLocalByZ(&gameObject(), offset, time)
        .setEase(engine::Ease::OutSine)
        .setOnComplete(TweenExt::Bound(this, [](ShockWave& wave) {
            wave.trailRenderer->emitting = false;
            wave.trailRenderer->Clear();
            wave.collider->SetActive(false);
        }));
}
