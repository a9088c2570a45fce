// RisingPitch: a pitch that climbs with each play in quick succession and falls back after a pause.
//
// Each read of newPitch counts as one play: it returns the pitch to use and steps it up by
// increasement, within pitchRange. Once resetDelay seconds of real time pass without a play the
// pitch drops back to pitchRange.x, also while the game is paused or slowed. With the defaults,
// plays closer than 1 s apart sound at 1.0, 1.1, ... up to 2.0 and stay there.
#pragma once

#include <glm/vec2.hpp>

#include "core/tween_id.h"
#include "platform/scene/component.h"

class RisingPitch : public engine::Behaviour {
  public:
    /// Lowest and highest pitch.
    glm::vec2 pitchRange{1.0f, 2.0f};
    /// Pitch added after each play.
    float increasement = 0.1f;
    /// Quiet seconds (unscaled) after the last play before the pitch falls back.
    float resetDelay = 1.0f;

    void Start() override;

    /// The pitch for this play; steps the pitch up and restarts the fall-back timer.
    float newPitch();
    /// Back to the lowest pitch.
    void ResetPitch();

    /// The pitch the next play will use (for tests and tools; reading it is no play).
    float upcomingPitch() const { return pitch; }

  private:
    float pitch = 1.0f;
    TweenID pitchRecoverTween;
};
