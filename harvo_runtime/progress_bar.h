// ProgressBar: the base of progress bars. It keeps a value clamped to [min, max] and hands the
// derived bar the matching ratio (0..1) to draw, at once (SetProgress) or animated over 0.5 s
// with an ease-out-circ (AnimateProgress).
//
// A concrete bar overrides InitUI (build its picture, once), UpdateUI (draw a ratio) and
// UpdateUIEnd (an animation finished). Set-up runs once, when the bar is created: [0, 1] and 0.5.
// Animations start from data.tweenRatio, which the bar keeps at the ratio it last drew, so an
// animation always carries on from what is on screen.
#pragma once

#include "core/try_true.h"
#include "core/tween_id.h"
#include "platform/scene/component.h"
#include "platform/tween/tween_descr.h"

/// A bar's value and its range.
struct ProgressData {
    /// The current value.
    float _value = 0.0f;
    /// Lower end.
    float min = 0.0f;
    /// Upper end.
    float max = 0.0f;
    /// Where AnimateProgress starts, as a ratio.
    float tweenRatio = 0.0f;

    float currentValue() const { return _value; }
    /// Stores `value` clamped to [min, max].
    void currentValue(float value);
    /// _value between min and max as 0..1 (clamped); 0 when min equals max.
    float ratio() const { return RatioOf(_value); }
    /// Stores min + (max - min) x r, r clamped to 0..1, then clamped to [min, max].
    void ratio(float r);

    /// `value` between min and max as 0..1 (clamped); 0 when min equals max.
    float RatioOf(float value) const;
    /// `value` clamped to [min, max] (to min alone when the range is reversed).
    float Clamped(float value) const;
};

class ProgressBar : public engine::Behaviour {
  public:
    /// Seconds of AnimateProgress.
    static constexpr float kAnimateSeconds = 0.5f;

    ProgressData data;
    TweenID mainTween;
    TryTrue hasInit;

    /// One-time set-up: InitUI, the range [0, 1] and the value 0.5. Later calls do nothing.
    void Init();
    /// Sets the range; the value is not clamped again.
    void SetMinMax(float a, float b);
    /// Sets the value at once, stopping any animation (without UpdateUIEnd).
    void SetProgress(float input);
    /// Sets the value and animates the bar to it, replacing a running animation.
    engine::TweenDescr AnimateProgress(float input);
    /// data._value.
    float value() const { return data._value; }

    void Awake() override;

  protected:
    /// Builds the bar's picture; run once, at set-up.
    virtual void InitUI() {}
    /// Draws the bar at `ratio` (0 to 1).
    virtual void UpdateUI(float ratio) {}
    /// Runs when an animation ends.
    virtual void UpdateUIEnd() {}

  private:
    void Draw(float ratio);
};
