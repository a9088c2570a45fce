#include "app/web/touch_input.h"

#include <utility>

#include <glm/common.hpp>

#include "platform/input/input.h"

void TouchInput::SetCanvas(glm::vec2 cssSize, glm::vec2 bufferSize) {
    // A canvas laid out at zero size (hidden, mid-rotation) must not divide by zero.
    css = glm::max(cssSize, glm::vec2(1.0f));
    buffer = glm::max(bufferSize, glm::vec2(1.0f));
}

glm::vec2 TouchInput::ToScreen(glm::vec2 point) const {
    const glm::vec2 scaled = point * (buffer / css);
    return {scaled.x, buffer.y - scaled.y};
}

void TouchInput::TouchStart(long id, glm::vec2 point) {
    if (finger) return;
    finger = id;
    // A mouse press still held (a touch screen laptop) hands the pointer over to the finger.
    mouseHeld = false;
    engine::InputFeed::PointerMove(ToScreen(point));
    engine::InputFeed::PointerDown();
}

void TouchInput::TouchMove(long id, glm::vec2 point) {
    if (finger != id) return;
    engine::InputFeed::PointerMove(ToScreen(point));
}

void TouchInput::TouchEnd(long id, glm::vec2 point) {
    if (finger != id) return;
    finger.reset();
    engine::InputFeed::PointerMove(ToScreen(point));
    engine::InputFeed::PointerUp();
    Gesture();
}

void TouchInput::MouseDown(glm::vec2 point) {
    if (finger || mouseHeld) return;
    mouseHeld = true;
    engine::InputFeed::PointerMove(ToScreen(point));
    engine::InputFeed::PointerDown();
}

void TouchInput::MouseMove(glm::vec2 point) {
    if (finger) return;
    engine::InputFeed::PointerMove(ToScreen(point));
}

void TouchInput::MouseUp(glm::vec2 point) {
    if (finger || !mouseHeld) return;
    mouseHeld = false;
    engine::InputFeed::PointerMove(ToScreen(point));
    engine::InputFeed::PointerUp();
    Gesture();
}

void TouchInput::Gesture() {
    if (gestured) return;
    gestured = true;
    if (firstGesture) firstGesture();
}
