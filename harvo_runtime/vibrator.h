// Vibrator: shakes its object along any of its local axes for a few short beats.
//
// Each selected axis swings out by shakeAmount, across to the other side and back to rest once per
// shakeInterval, repeatTimes times. The axes start staggered across one beat (X, then Y, then Z),
// so a shake on several axes reads as a wobble rather than a diagonal jolt. A completion timer,
// one beat after the last axis ends, writes "CompleteCallback" to the log.
#pragma once

#include "core/tween_id.h"
#include "platform/scene/component.h"

class Vibrator : public engine::Behaviour {
  public:
    /// Reach of one shake, in local units.
    float shakeAmount = 0.2f;
    /// Seconds per beat; used within 0.00001..1, the authoring range.
    float shakeInterval = 0.06f;
    /// Beats per axis; below 1 nothing shakes.
    int repeatTimes = 4;
    /// Shake on unscaled time (also while the game is paused or slowed).
    bool ignoreTimescale = true;
    /// Which local axes shake.
    bool _x = false;
    bool _y = false;
    bool _z = false;

    /// Returns the object to rest, then shakes the selected axes; with none selected (or no beats)
    /// nothing moves and no completion timer starts.
    void Shake();
    /// Returns every shaking axis to rest at once and stops the completion timer.
    void Cancel();

    TweenID shakeTweenX;
    TweenID shakeTweenY;
    TweenID shakeTweenZ;
    TweenID callbackTween;

  private:
    // The stagger delay of the next axis (shakeInterval x idx / axisCount); advances idx.
    float newDelay();
    void CompleteCallback();
    float interval() const;

    int idx = 0;
    int axisCount = 0;
};
