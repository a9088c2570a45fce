// CheckFirstTouch: waits for the level's first touch and starts the run with it.
//
// The player controller stays disabled until then. The press that starts the run is also the
// controller's first press, so the knife goes down in that very frame. A press on a UI button
// (the start panel's sound and vibration toggles) is that button's and starts nothing.
#pragma once

#include "platform/scene/component.h"

class PlayerController;

class CheckFirstTouch : public engine::Behaviour {
  public:
    /// The player's controller, authored disabled.
    engine::Ref<PlayerController> controller;

    /// On the first press: enables the controller and runs its touch step, switches itself off,
    /// raises LevelStart and reports the game start.
    void Update() override;
};
