// MomentToasts: tells the player of the run's moments on the scene's Toast strip.
//
// When the run starts it tells what is new in the level (LevelInfo.news), and each time the
// fever bar becomes full it says so. Messages go through Toast.Show, so without a toast in the
// scene nothing shows. (A new best is told by BestScore, which knows of it.)
#pragma once

#include <string>

#include "platform/scene/component.h"

class MomentToasts : public engine::Behaviour {
  public:
    /// Told when the fever bar fills (empty: nothing).
    std::string feverReady = "FEVER READY!";

    /// Listens for LevelStart.
    void Awake() override;
    /// Watches the fever bar.
    void Update() override;

  private:
    void OnLevelStart();
    bool hadFever = false;
};
