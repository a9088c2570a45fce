// FeverBar: the on-screen fever meter and the owner of the fever-available state.
// (Interface first; the meter itself is being written.)
#pragma once

#include "platform/scene/component.h"

class FeverBar : public engine::Behaviour {
  public:
    /// The current bar.
    static engine::Ref<FeverBar> instance;
    /// True from the moment the bar is full until its drain after a fever start has ended.
    static bool hasFever;

    /// Fills the current bar by `amount` (0..1 of the meter); nothing without a bar.
    static void Add(float amount);
    void _Add(float amount);
};
