// UiEventSystem: routes the primary pointer (the touch) to the UI's buttons, as a finger would
// press them.
//
// Each frame, in its Update:
//   - the pointer went down: the topmost Graphic under it (UiRaycast) chooses the pressed
//     button, the nearest Button on that graphic's object or its ancestors, if that button is
//     interactable. A graphic without a button, or a button that is not interactable, takes
//     the press and presses nothing: what lies beneath stays untouched.
//   - the pointer went up: the pressed button is clicked (Button::Press) if the topmost graphic
//     under the release point leads to that same button and it is still interactable; a finger
//     dragged off the button before lifting clicks nothing. Either way the press ends.
// A press and a release within one frame (a quick tap) count as both, in that order.
// One event system per scene; a second would click every button twice.
#pragma once

#include <glm/vec2.hpp>

#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/ui/button.h"

namespace engine {

class UiEventSystem : public Behaviour {
  public:
    void Update() override;
    void OnDisable() override;

    /// The button held down now, or nullptr.
    Button* pressedButton() const { return pressed.Get(); }

    /// The button a press at `screenPoint` (pixels) would go to: the one the topmost graphic
    /// there leads to, if it is interactable; nullptr otherwise.
    static Button* ButtonAt(glm::vec2 screenPoint);
    /// Presses and releases at `screenPoint` at once (tests and scripted runs): clicks the button
    /// there, if any, and returns it (nullptr when nothing was clicked).
    static Button* Click(glm::vec2 screenPoint);

  private:
    Ref<Button> pressed;
};

}  // namespace engine
