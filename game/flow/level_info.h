// LevelInfo: what a level tells the game about itself: its number in the campaign, its title (the
// one idea a player can name, "SLIDING WALLS"), what is new in it, and its pace.
//
// Each level carries one (at the top of its scene, or inside its template). The newest awake one
// is `current`; the panels' labels and the best score read it. When the level starts it gives the
// player its speeds (0 keeps the kit's). A scene without one (a test level, a scene file played
// by hand) simply has no number.
#pragma once

#include <string>

#include "platform/scene/component.h"
#include "platform/scene/object.h"

class LevelInfo : public engine::Behaviour {
  public:
    /// The level's number in the campaign, 1 on (authored).
    int number = 0;
    /// The level's idea, shown on the start panel (authored).
    std::string title;
    /// What is new in this level, told once the run starts (authored; empty: nothing new).
    std::string news;
    /// The player's speeds here, units per second (0: as the kit has them).
    float normalSpeed = 0.0f;
    float feverSpeed = 0.0f;

    /// The level now built, or empty.
    static engine::Ref<LevelInfo> current;
    /// The current level's number, or 0 without one.
    static int CurrentNumber();

    void Awake() override;
    /// Sets the player's speeds, before the run can start.
    void Start() override;
};
