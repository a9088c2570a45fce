// StarUI: one star of the score card; hidden (scale 0) until it pops in with a spin.
//
// DelayShow hides the star and pops it in showDelay seconds later; that timer is never stored or
// cancelled, so a later Hide does not stop a pop-in already on its way.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"

namespace OrvikGUI {

class StarUI : public engine::Behaviour {
  public:
    /// The star picture that spins and grows.
    engine::Ref<engine::Transform> starCore;
    /// Seconds between DelayShow and the pop-in.
    float showDelay = 0.7f;

    /// starCore's local scale to 0.
    void Hide();
    /// Hide, then Show after showDelay.
    void DelayShow();
    /// One full turn about the local forward axis and a grow to (1, 1, 1), both over 0.4 s.
    void Show();

    void Start() override;
};

}  // namespace OrvikGUI
