// InputBuffer: remembers for a short while that an input happened, so an action that is not
// possible at the moment of the input can still take it a little later.
#pragma once

#include "core/tween_id.h"
#include "platform/scene/component.h"

class InputBuffer : public engine::Behaviour {
  public:
    /// Seconds an input is remembered.
    float bufferDuration = 0.5f;
    /// True while an input is remembered.
    bool hasBuffer = false;

    /// Remembers an input now, restarting the period if one is remembered.
    void StartBuffer();
    /// Forgets it now.
    void ResetBuffer();

  private:
    TweenID bufferTween;
};
