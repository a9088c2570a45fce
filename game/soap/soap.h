// Soap: a block on the track made of pre-cut pieces.
//
// The block counts its cut pieces: the first cut raises FirstSlice and starts the removal timer,
// the cut that reaches the number of listed pieces raises AllSlice. The whole block, pieces
// included, is removed destroyDelay seconds after its first cut, wherever the pieces have flown.
// A cut piece that has left every view for good before that (see OutOfView) is removed at once:
// nothing of the game looks at a piece once it is cut, and a player cannot tell, while the
// physics of a level spends most of its steps on thrown pieces. Its place in `pieces` then reads
// as empty.
// Next switches the pieces and the base to the next of the authored materials.
#pragma once

#include <memory>
#include <vector>

#include "core/tween_id.h"
#include "platform/scene/component.h"

namespace engine {
class Material;
class Renderer;
}  // namespace engine

class SoapPiece;

class Soap : public engine::Behaviour {
  public:
    /// Frames between two looks at the cut pieces (in the frames whose count it divides).
    static constexpr int kCheckFrames = 8;

    // ---- Authored ----
    /// The block's base, recoloured together with the pieces.
    engine::Ref<engine::Renderer> bottom;
    /// Every piece of the block.
    std::vector<engine::Ref<SoapPiece>> pieces;
    /// The materials Next cycles through.
    std::vector<std::shared_ptr<engine::Material>> materials;
    /// Seconds from the first cut to the block's removal.
    float destroyDelay = 2.0f;

    // ---- State ----
    /// Index of the current material.
    int matIdx = 0;
    /// Pieces cut so far.
    int slicedCount = 0;

    /// Every listed piece has been cut.
    bool allSliced() const { return slicedCount >= static_cast<int>(pieces.size()); }
    /// No piece has been cut yet.
    bool firstSlice() const { return slicedCount <= 0; }

    /// A piece's first cut: counts it and raises FirstSlice and AllSlice when they are due.
    void Sliced();
    /// Removes the block's scene object with everything under it (at the end of the frame).
    void Destroy();
    /// Switches every piece and the base to the next material, back to the first after the last.
    /// Throws engine::OutOfRangeError when there are no materials.
    void Next();

    /// Links every listed piece to this block.
    void Start() override;
    /// Once cut: removes the cut pieces that have left every view for good.
    void Update() override;

  private:
    /// Starts the removal timer unless it runs already.
    void DelayDestroy();

    TweenID destroyTween;
    /// The lowest thing that shows shadows in the block's level (OutOfView::LevelShadowFloor), found
    /// at the first cut.
    float shadowFloor = 0.0f;
    /// Seconds since the first cut.
    float lived = 0.0f;
};
