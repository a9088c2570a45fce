/*
 * Carries a block from its first cut to its removal. Sliced, which a piece calls once when it is
 * first cut, notes the shadow floor and starts the timer while slicedCount is still zero. From
 * then on Update adds up lived beside that timer, and uses the time left to ask OutOfView which
 * cut pieces can go early.
 */
#include "game/soap/soap.h"

#include <algorithm>
#include <limits>

#include "core/tween_ext.h"
#include "game/soap/out_of_view.h"
#include "game/soap/soap_piece.h"
#include "platform/base/errors.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/scene/game_object.h"
#include "platform/time/time.h"

void Soap::Start() {
    for (const engine::Ref<SoapPiece>& piece : pieces)
        piece->soap = this;
}

void Soap::Update() {
    if (slicedCount <= 0) return;
    lived += engine::Time::deltaTime();
    // Every block looks in the same frames, which share one working out of the views.
    if (engine::Time::frameCount() % kCheckFrames != 0) return;
    // The rest of the pieces' life, until the removal timer: a step's worth of slack, and for good
    // once the timer is overdue (something stopped it).
    const float left = destroyDelay - lived + 1.0f / 30.0f;
    // With destroyDelay 2, a lived of 1.5 leaves about 0.53 seconds to look ahead; 2.1 gives 0,
    // and anything past 2.25 gives infinity.
    const float seconds =
        lived > destroyDelay + 0.25f ? std::numeric_limits<float>::infinity() : std::max(left, 0.0f);
    const OutOfView& views = OutOfView::ThisFrame();
    for (const engine::Ref<SoapPiece>& piece : pieces) {
        if (!piece || !piece->sliced) continue;
        const engine::Rigidbody* body = piece->body.Get();
        if (views.OutFor(piece->WorldBounds(), body ? body->velocity() : glm::vec3(0.0f), seconds,
                         shadowFloor))
            engine::Destroy(piece->gameObject());
    }
}

void Soap::Sliced() {
    if (slicedCount <= 0) {
        shadowFloor = OutOfView::LevelShadowFloor();
        DelayDestroy();
        TweenExt::dispatch(this, FirstSlice);
    }
    slicedCount += 1;
    // A removed piece keeps its slot in pieces, so the size compared here does not shrink: a block
    // of 12 raises AllSlice on the 12th cut.
    if (allSliced()) TweenExt::dispatch(this, AllSlice);
}

void Soap::DelayDestroy() {
    if (destroyTween.isTweening()) return;
    TweenExt::setTweenId(TweenExt::After(this, destroyDelay, &Soap::Destroy), destroyTween);
}

void Soap::Destroy() {
    engine::Destroy(gameObject());
}

void Soap::Next() {
    if (materials.empty())
        throw engine::OutOfRangeError("Soap on '" + gameObject().name +
                                      "': Next needs at least one material; add them to materials");
    matIdx += 1;
    // Starting from 0 with three materials, successive calls pick 1, 2, then 0.
    if (matIdx >= static_cast<int>(materials.size())) matIdx = 0;
    const std::shared_ptr<engine::Material>& material = materials[static_cast<size_t>(matIdx)];
    for (const engine::Ref<SoapPiece>& piece : pieces)
        if (piece) piece->SetMat(material);
    for (std::shared_ptr<engine::Material>& slot : bottom->sharedMaterials)
        slot = material;
}
