#include "game/knife/shock_wave.h"

#include "core/tween_ext.h"
#include "game/knife/slice_collider.h"
#include "platform/trails/trail_renderer.h"
#include "platform/tween/ease.h"

void ShockWave::Start() {
    trailRenderer->emitting = false;
}

void ShockWave::Pulse() {
    trailRenderer->Clear();
    trailRenderer->emitting = true;
    collider->SetActive(true);
    const engine::Ref<engine::TrailRenderer> trail = trailRenderer;
    const engine::Ref<SliceCollider> volume = collider;
    TweenExt::MoveLocalByZ(&gameObject(), offset, time)
        .setEase(engine::Ease::OutSine)
        .setOnComplete([trail, volume] {
            trail->emitting = false;
            trail->Clear();
            volume->SetActive(false);
        });
}
