// PositiveFeedback: rewards a soap block's first and last cut.
//
// On FirstSlice the ring (Blip) flashes 1.5 units ahead of the player; on AllSlice the rank label
// rises at the player. When the run ends (LevelFail or LevelComplete) the label is cleared at once:
// the end panels come up over a still world, and a word left in it would hang across their text.
//
// For traces (the headless player): SetShownObserver is told "ring" each time a blip is played and
// "label" each time a rank label is shown, right after it starts. One observer at a time; an empty
// function removes it.
#pragma once

#include <functional>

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
    /// Hides the rank label.
    void OnRunEnd();

    /// Told "ring" or "label" for each reward shown (see the file comment).
    static void SetShownObserver(std::function<void(const char* shown)> observer);

    /// Registers FirstSlice, AllSlice, then LevelFail and LevelComplete, on the bus.
    void Start() override;
};
