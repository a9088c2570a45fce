#include "game/soap/soap.h"

#include "core/tween_ext.h"
#include "game/soap/soap_piece.h"
#include "platform/base/errors.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/scene/game_object.h"

void Soap::Start() {
    for (const engine::Ref<SoapPiece>& piece : pieces)
        piece->soap = this;
}

void Soap::Sliced() {
    if (slicedCount <= 0) {
        DelayDestroy();
        TweenExt::dispatch(this, FirstSlice);
    }
    slicedCount += 1;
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
    if (matIdx >= static_cast<int>(materials.size())) matIdx = 0;
    const std::shared_ptr<engine::Material>& material = materials[static_cast<size_t>(matIdx)];
    for (const engine::Ref<SoapPiece>& piece : pieces)
        piece->SetMat(material);
    for (std::shared_ptr<engine::Material>& slot : bottom->sharedMaterials)
        slot = material;
}
