// PositiveFeedback: rewards a soap block's first and last cut.
//
// On FirstSlice the ring (Blip) flashes 1.5 units ahead of the player; on AllSlice the rank label
// rises at the player.
#pragma once

#include "platform/scene/component.h"

namespace engine {
class Transform;
}
class Blip;
class RankLabel;

class PositiveFeedback : public engine::Behaviour {
  public:
    /// The player (authored).
    engine::Ref<engine::Transform> playerTF;
    engine::Ref<RankLabel> rankLabel;
    engine::Ref<Blip> blip;

    /// Puts the blip 1.5 units ahead of the player (world +z) and plays it.
    void OnFirstSlice();
    /// Puts the rank label at the player and shows it.
    void OnAllSlice();

    /// Registers FirstSlice, then AllSlice, on the bus.
    void Start() override;
};
