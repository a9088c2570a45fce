/*
 * Turns browser touch and mouse events into moves, presses and releases of one pointer. Presses
 * and releases move the pointer to their own point first, so they land where they happened.
 */
#include "app/web/touch_input.h"

#include <utility>

#include <glm/common.hpp>

#include "platform/input/input.h"

void TouchInput::SetCanvas(glm::vec2 cssSize, glm::vec2 bufferSize) {
    // A canvas laid out at zero size (hidden, mid-rotation) must not divide by zero.
    css = glm::max(cssSize, glm::vec2(1.0f));
    buffer = glm::max(bufferSize, glm::vec2(1.0f));
}

// With a 400x800 canvas and an 800x1600 buffer, (100, 200) scales to (200, 400) and flips to (200,
// 1200).
glm::vec2 TouchInput::ToScreen(glm::vec2 point) const {
    const glm::vec2 scaled = point * (buffer / css);
    return {scaled.x, buffer.y - scaled.y};
}

void TouchInput::TouchStart(long id, glm::vec2 point) {
    if (finger) return;
    finger = id;
    // A mouse press still held (a touch screen laptop) hands the pointer over to the finger.
    mouseHeld = false;
    Move(point);
    Down();
}

void TouchInput::TouchMove(long id, glm::vec2 point) {
    // An empty `finger` equals no id, so moves without an accepted start are dropped too.
    if (finger != id) return;
    Move(point);
}

void TouchInput::TouchEnd(long id, glm::vec2 point) {
    if (finger != id) return;
    // Cleared before Up, so touching() is already false when the sink or the hook runs.
    finger.reset();
    Move(point);
    Up();
    Gesture();
}

void TouchInput::MouseDown(glm::vec2 point) {
    if (finger || mouseHeld) return;
    mouseHeld = true;
    Move(point);
    Down();
}

void TouchInput::MouseMove(glm::vec2 point) {
    if (finger) return;
    Move(point);
}

void TouchInput::MouseUp(glm::vec2 point) {
    if (finger || !mouseHeld) return;
    mouseHeld = false;
    Move(point);
    Up();
    Gesture();
}

void TouchInput::Gesture() {
    if (gestured) return;
    // Set even without a hook: one installed after the first release never runs.
    gestured = true;
    if (firstGesture) firstGesture();
}

void TouchInput::Move(glm::vec2 point) {
    if (sink.move)
        sink.move(ToScreen(point));
    else
        engine::InputFeed::PointerMove(ToScreen(point));
}

void TouchInput::Down() {
    if (sink.down)
        sink.down();
    else
        engine::InputFeed::PointerDown();
}

void TouchInput::Up() {
    if (sink.up)
        sink.up();
    else
        engine::InputFeed::PointerUp();
}
