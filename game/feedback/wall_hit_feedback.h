// WallHitFeedback: makes a wall hit felt before the fail panel comes up.
//
// On LevelFail the world stops dead for a few physics steps (TimeScale.FramePause, a hit-stop)
// and the view takes the heavy shake (ScreenShake), which plays out once time runs again. The
// fail panel holds itself back meanwhile (PanelReveal).
#pragma once

#include "platform/scene/component.h"

class WallHitFeedback : public engine::Behaviour {
  public:
    /// Length of the hit-stop in physics steps of real time (0: none).
    int hitStopSteps = 6;
    /// Shake the view with the heavy source.
    bool shake = true;

    /// The stop and the shake.
    void OnWallHit();

    /// Listens for LevelFail.
    void Awake() override;
};
