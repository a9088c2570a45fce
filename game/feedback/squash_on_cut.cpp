#include "game/feedback/squash_on_cut.h"

#include <glm/vec2.hpp>

#include "core/tween_ext.h"
#include "game/soap/soap.h"
#include "platform/deform/deformable.h"
#include "platform/deform/deformers.h"
#include "platform/tween/ease.h"
#include "tween_ext/tween_ext_deform.h"

void SquashOnCut::Update() {
    if (!soap || soap->slicedCount <= 0) return;
    // The first cut happened since the last frame: once per block.
    SetEnabled(false);
    Squash();
}

void SquashOnCut::Squash() {
    if (!deformer) return;
    SetPiecesRunning(true);
    const engine::Ref<SquashOnCut> self(this);
    // Down fast, then the wobble back: an elastic ease does most of its way at once, so the squash
    // is its own short step.
    TweenExt::setTweenId(TweenExtDeform::TweenCurvature(deformer.Get(), glm::vec2(0.0f, squash))
                             .setTime(kSquashSeconds)
                             .setEase(engine::Ease::OutQuad)
                             .setOnComplete([self] {
                                 if (self) self->SpringBack();
                             }),
                         squashTween);
}

void SquashOnCut::SpringBack() {
    const engine::Ref<SquashOnCut> self(this);
    TweenExt::setTweenId(TweenExtDeform::TweenCurvature(deformer.Get(), glm::vec2(squash, 0.0f))
                             .setTime(time)
                             .setEase(engine::Ease::OutElastic)
                             .setOnComplete([self] {
                                 if (self) self->SetPiecesRunning(false);
                             }),
                         squashTween);
}

void SquashOnCut::SetPiecesRunning(bool running) {
    for (const auto& piece : pieces) {
        if (!piece) continue;
        // The last look is written before the pieces stop: the block at rest.
        if (!running) piece->ForceImmediateUpdate();
        piece->SetEnabled(running);
    }
}
