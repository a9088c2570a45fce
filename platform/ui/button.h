// Button: a UI control that runs its onClick list when clicked.
//
// The button is clicked by a finger through the UiEventSystem (pressed and released over it),
// or by code with Press(). It catches the pointer through the Graphics on its object and its
// children: a hit on any of them (the background image, the label on it) counts as a hit on the
// button, unless a nearer button sits in between.
#pragma once

#include "platform/scene/component.h"
#include "platform/ui/callback_list.h"

namespace engine {

class Button : public Behaviour {
  public:
    /// Off greys the button out for the player: it catches the pointer but never clicks.
    bool interactable = true;
    /// What a click runs (authored bindings and code listeners).
    CallbackList onClick;

    /// Active in the hierarchy, enabled and interactable.
    bool isInteractable() const { return interactable && isActiveAndEnabled(); }
    /// Runs onClick if the button is interactable now; true if it did.
    bool Press();
};

}  // namespace engine
