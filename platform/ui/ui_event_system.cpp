/*
 * Turns pointer button 0 into button clicks. Going down stores the interactable button under the
 * pointer, and going up clicks it only if the pointer still leads to that same one, so a single
 * reference is all that is carried between frames.
 */
#include "platform/ui/ui_event_system.h"

#include "platform/input/input.h"
#include "platform/scene/game_object.h"
#include "platform/ui/ui_raycast.h"

namespace engine {

namespace {

// The button a hit on the topmost graphic leads to, interactable or not.
Button* ButtonUnder(glm::vec2 screenPoint) {
    const Graphic* top = UiRaycast::RaycastTop(screenPoint);
    return top != nullptr ? top->gameObject().GetComponentInParent<Button>() : nullptr;
}

}  // namespace

Button* UiEventSystem::ButtonAt(glm::vec2 screenPoint) {
    Button* button = ButtonUnder(screenPoint);
    return button != nullptr && button->isInteractable() ? button : nullptr;
}

Button* UiEventSystem::Click(glm::vec2 screenPoint) {
    Button* button = ButtonAt(screenPoint);
    return button != nullptr && button->Press() ? button : nullptr;
}

void UiEventSystem::Update() {
    const glm::vec2 point = Input::mousePosition();
    if (Input::GetMouseButtonDown(0)) pressed = ButtonAt(point);
    if (Input::GetMouseButtonUp(0)) {
        Button* button = pressed.Get();
        // Cleared before Press runs, so whatever the click triggers already sees no held button.
        pressed = nullptr;
        if (button != nullptr && ButtonUnder(point) == button) button->Press();
    }
}

void UiEventSystem::OnDisable() {
    pressed = nullptr;
}

}  // namespace engine
