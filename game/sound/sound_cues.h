// The game's sound cues on the event bus: a thud when the knife meets a wall and fails the run,
// a swell when fever starts, a chime when the win panel comes in. Each is a BusSound with its
// own event and default clip. The soft pop of every cut piece is CutSound (cut_sound.h), the thud of
// a wall flung in fever WallKnock (wall_knock.h).
#pragma once

#include "game/sound/bus_sound.h"

/// LevelFail: a low thud ("Thud").
class WallThud : public BusSound {
  public:
    WallThud() : BusSound("Thud") {}
    void Awake() override { Listen(LevelFail); }
};

/// EnterFever: a rising shimmer ("Swell").
class FeverSwell : public BusSound {
  public:
    FeverSwell() : BusSound("Swell") {}
    void Awake() override { Listen(EnterFever); }
};

/// LevelComplete: a two-note bell ("Chime"), by default 0.5 s later, as the win panel shows.
class WinChime : public BusSound {
  public:
    WinChime() : BusSound("Chime") { delay = 0.5f; }
    void Awake() override { Listen(LevelComplete); }
};
