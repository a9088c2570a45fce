// TimeScale: the game's control over the engine's time scale.
//
// Two pauses share the scale: a pause held until Recover, and a short frame pause (a
// hit-stop) that lifts itself after a number of physics steps of real time. The scale is 0
// while either is set and 1 otherwise; Tween animates it freely.
#pragma once

#include "core/tween_id.h"
#include "platform/tween/tween_descr.h"

class TimeScale {
  public:
    TimeScale() = delete;

    /// A pause requested by Pause and lifted by Recover.
    static bool mainLoopPause;
    /// A short pause requested by FramePause and lifted by itself.
    static bool framePause;

    static void Pause();
    static void Recover();
    /// Stops time for `frame` physics steps of real time; a second call restarts the count.
    static void FramePause(int frame);
    static void FramePauseRecover();
    /// Clears both pauses.
    static void ResetTimeScale();

    /// A 1 s tween of the time scale from its current value to `to`.
    static engine::TweenDescr Tween(float to);
    /// A 1 s tween of the time scale from `from` to `to`, owned by no component; scaled time
    /// unless switched on the descriptor, so driving the scale to 0 on scaled time stops it there.
    static engine::TweenDescr Tween(float from, float to);

  private:
    static void CalculateTime();
    static TweenID framePauseId;
};
