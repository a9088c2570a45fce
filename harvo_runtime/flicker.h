// Flicker: makes something blink, then calls back.
//
// A blink alternates a look between its off state (the look found when the blink starts) and an on
// state, `times` times at `duration` seconds a phase. This class is only the clock: subclasses keep
// the off look in StoreState and show the on or off look in UpdateState, reading stateOn.
//
// Timeline of one blink with times = n and duration = d: the look flips at the blink's first update
// (time 0) and at d, 2d, ..., (2n - 1)d, so it goes on, off, on, off ... and ends off; the callback
// runs at (2n - 1)d, in the same frame as the last flip. With times 0 or less the flips never stop
// (until Reset) and the callback runs at the first update.
//
// The phases may run on real time (ignoreTimeScale); the completion always waits for game time, so
// while the game is paused the look goes on blinking but the callback waits.
#pragma once

#include <functional>

#include "core/tween_id.h"
#include "platform/scene/component.h"

class Flicker : public engine::Behaviour {
  public:
    /// Seconds of one phase (one on or one off).
    float duration = 0.1f;
    /// Blinks (on phases) per Blink().
    int times = 2;
    /// Blink() during a running blink restarts it (true) or is ignored (false).
    bool resetWhenStart = false;
    /// The phases run on real time.
    bool ignoreTimeScale = false;

    /// Set by the owning code; runs when a blink completes and on every Reset().
    std::function<void()> callback;
    /// The look shown now: on (true) or off.
    bool stateOn = false;

    void Start() override;

    /// Starts a blink (see the file comment); a running one continues unless resetWhenStart.
    void Blink();
    /// Stops any blink, shows the off look and runs the callback.
    void Reset();

    /// Remembers the current look as the off look.
    virtual void StoreState() {}
    /// Shows the on look when stateOn, the off look otherwise.
    virtual void UpdateState() {}

  protected:
    /// Phase ends after the first flip: times x 2 - 1.
    int flickerTimes() const { return times * 2 - 1; }

  private:
    void Store();
    void Flip();
    void CallOnComplete();

    TweenID flickerTween;
    TweenID delayTween;
    // Set once an off look has been kept, so a Reset before the first one keeps the look as it is.
    bool stored = false;
};
