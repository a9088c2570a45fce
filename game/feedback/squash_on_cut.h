// SquashOnCut: a jelly soap block squashes and springs back when the knife first bites.
//
// On the block's first cut the block's squash deformer (shared by every piece's Deformable) goes
// to `squash` in a tenth of a second and then back to 0 over `time` seconds with an elastic ease,
// so each piece flattens and wobbles back together with the others. The pieces' Deformables are authored off,
// so an untouched jelly block costs nothing per frame; they run only while the wobble lasts.
#pragma once

#include <vector>

#include "core/tween_id.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"

class Soap;

namespace engine {
class Deformable;
class SquashAndStretchDeformer;
}  // namespace engine

class SquashOnCut : public engine::Behaviour {
  public:
    /// The block (authored).
    engine::Ref<Soap> soap;
    /// The squash every piece shares (authored).
    engine::Ref<engine::SquashAndStretchDeformer> deformer;
    /// The pieces' meshes the squash reshapes (authored, off until the first cut).
    std::vector<engine::Ref<engine::Deformable>> pieces;
    /// The curvature the block starts its wobble from (below 0: flattened).
    float squash = -0.45f;
    /// Seconds of the wobble back.
    float time = 0.7f;
    /// Seconds of the squash down.
    static constexpr float kSquashSeconds = 0.1f;

    TweenID squashTween;

    /// Starts the wobble (run by the block's first cut; an authoring command too).
    void Squash();

    /// Watches the block for its first cut.
    void Update() override;

  private:
    void SpringBack();
    void SetPiecesRunning(bool running);
};
