/*
 * Runs the click list on request; the result is true even when that list is empty.
 */
#include "platform/ui/button.h"

namespace engine {

bool Button::Press() {
    if (!isInteractable()) return false;
    onClick.Invoke();
    return true;
}

}  // namespace engine
