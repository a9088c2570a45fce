// Ending: the finish line. The player crossing it completes the level.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

namespace engine {
class Collider;
}

class Ending : public engine::Behaviour {
  public:
    /// The celebration effect, inactive until the level is complete.
    engine::Ref<engine::GameObject> confetti;

    /// Shows the confetti.
    void Play();

    /// A "Player" collider entering plays the confetti and raises LevelComplete, on every entry.
    void OnTriggerEnter(engine::Collider& other) override;
};
