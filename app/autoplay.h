// Autoplay: a bot that plays as a good player would, through the same finger a player has.
//
// It holds to cut, lifts just before a wall outside fever and presses again once past it,
// releases to start fever as soon as the bar is full (and holds again so the knife stays
// down), and on the win or fail panel taps the real next-level or retry button after a
// short look. It only feeds pointer events; the game cannot tell it from a finger.
#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/scene/object.h"

class PlayerController;

namespace engine {
class Transform;
}

class Autoplay {
  public:
    /// Decides the finger for the next frame from what the game shows after this one.
    void Step(double hostTime);
    /// Forgets what it knew of the previous scene.
    void OnSceneLoaded();

  private:
    void Press(bool down);
    void TapButtonOn(const char* panelName);
    bool WallAhead(const PlayerController& controller, double frameSeconds) const;
    void FindLevelObjects();

    bool fingerDown = false;
    bool levelScanned = false;
    int framesSinceLoad = 0;
    engine::Ref<PlayerController> controller;
    std::vector<engine::Ref<engine::Transform>> walls;
    std::string lastPanel;
    double panelSince = 0.0;
    double lastHostTime = 0.0;
    bool tapPending = false;  // a button press waiting for its release next frame
    bool tapped = false;      // the end panel's button was pressed already
};
