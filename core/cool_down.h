// CoolDown: rate-limits an action with a flag that stays set for a while.
//
// The action checks inCD, and if it is clear calls ResetCD and goes ahead; further attempts
// are refused until the cooldown runs out (a burst of cuts gives one haptic pulse per period).
#pragma once

#include "core/tween_id.h"
#include "platform/scene/component.h"

class CoolDown : public engine::Behaviour {
  public:
    /// Seconds one cooldown lasts.
    float duration = 1.0f;
    /// True while a cooldown runs.
    bool inCD = false;
    /// Count the cooldown in real time, so it runs on while the game is paused.
    bool unscaleTime = true;

    /// Starts a cooldown, or restarts the full duration from now.
    void ResetCD();
    /// Ends the cooldown now.
    void Cancel();

  private:
    TweenID cdTween;
};
