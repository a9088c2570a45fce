// FeverBar: the on-screen fever meter and the owner of the fever-available state.
//
// Cuts outside fever fill the bar (the player adds 0.002 per piece). Once full it raises hasFever,
// blinks and shows the release prompt; the next release of the finger starts fever. When fever starts
// (bus EnterFever) the bar drains to empty over cdTime and only then resets its blink and clears
// hasFever, so a release during the drain starts another fever.
//
// The meter's value is the bar image's fill amount, which the image clamps to 0..1. From empty, 500
// additions of 0.002 leave it just below 1 in single precision; the 501st fills it.
//
// One per scene: a newer bar replaces (destroys) the older one.
#pragma once

#include "core/tween_id.h"
#include "game/feedback/fever_bar_flicker.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/ui/procedural_image.h"

class FeverBar : public engine::Behaviour {
  public:
    /// The current bar.
    static engine::Ref<FeverBar> instance;
    /// True from the moment the bar is full until its drain after a fever start has ended.
    static bool hasFever;

    /// The bar; its fill amount is the meter's value.
    engine::Ref<engine::ProceduralImage> fillBar;
    /// The blink of the full bar.
    engine::Ref<FeverBarFlicker> feverBarFlicker;
    /// The prompt shown while the bar is full and fever has not started.
    engine::Ref<engine::GameObject> releaseText;
    /// Seconds the drain from the current fill to empty takes once fever starts.
    float cdTime = 0.0f;

    /// Fills the current bar by `amount` (0..1 of the meter); nothing without a bar.
    static void Add(float amount);
    /// Fills this bar by `amount`; nothing while hasFever (full or draining).
    void _Add(float amount);
    /// Raises hasFever and blinks once the bar is full.
    void CheckFever();
    /// Blinks the bar and shows the release prompt.
    void BlinkFever();
    /// Fever started: hides the prompt and drains the bar (restarting a drain that runs).
    void OnEnterFever();
    /// The drain ended: the blink is reset and hasFever cleared.
    void FillTweenEnd();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    TweenID cdTween;
};
