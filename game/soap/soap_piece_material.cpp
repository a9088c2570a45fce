// SoapPiece's material slots. Kept apart from the physics side of the piece: the renderer and
// collider headers each bring an engine::Bounds of their own, so no file may include both.
#include <memory>
#include <vector>

#include "game/soap/soap_piece.h"
#include "platform/base/errors.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/scene/game_object.h"

void SoapPiece::SetMat(const std::shared_ptr<engine::Material>& m) {
    engine::Renderer* renderer = gameObject().GetComponent<engine::Renderer>();
    if (renderer == nullptr)
        throw engine::NullReferenceError("SoapPiece on '" + gameObject().name +
                                         "' has no renderer to recolour; give every piece one");
    std::vector<std::shared_ptr<engine::Material>> slots = renderer->sharedMaterials;
    for (std::shared_ptr<engine::Material>& slot : slots)
        slot = m;
    renderer->sharedMaterials = slots;
}
