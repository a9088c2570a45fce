// TouchInput: the browser's touches and mouse buttons as the engine's one pointer.
//
// The page reports touches and mouse events in CSS pixels from the canvas's top-left corner;
// the engine wants drawing-buffer pixels from the bottom-left corner. The first finger down
// becomes the pointer and stays it until it lifts or the browser cancels it; other fingers are
// ignored, so a second finger neither presses nor releases. Mouse events count only while no
// finger is the pointer: a desktop browser plays with the mouse, and a phone's own emulated
// mouse events, should any arrive, never press twice. The first release of a touch or a mouse
// button (a user gesture, which is what a browser wants before it lets a page play sound)
// runs the gesture hook once. The pointer goes to the engine's input feed unless a sink is set
// (the page hands it to the game session, which pauses and resumes on a tap).
#pragma once

#include <functional>
#include <optional>

#include <glm/vec2.hpp>

/// Where the one pointer goes.
struct PointerSink {
    std::function<void(glm::vec2 screen)> move;
    std::function<void()> down;
    std::function<void()> up;
};

class TouchInput {
  public:
    /// Sends the pointer to `sink` from now on instead of the engine's input feed.
    void SetSink(PointerSink to) { sink = std::move(to); }
    /// The canvas's size in CSS pixels and its drawing buffer's in pixels.
    void SetCanvas(glm::vec2 cssSize, glm::vec2 bufferSize);
    /// Runs once, on the first release of a touch or a mouse button.
    void SetFirstGestureHook(std::function<void()> hook) { firstGesture = std::move(hook); }

    /// A finger with the browser's touch `id` went down, moved, or lifted (end and cancel alike),
    /// at `css` (CSS pixels from the canvas's top-left corner).
    void TouchStart(long id, glm::vec2 css);
    void TouchMove(long id, glm::vec2 css);
    void TouchEnd(long id, glm::vec2 css);

    /// The primary mouse button went down or up, or the mouse moved, at `css`.
    void MouseDown(glm::vec2 css);
    void MouseMove(glm::vec2 css);
    void MouseUp(glm::vec2 css);

    /// True while a finger is the pointer.
    bool touching() const { return finger.has_value(); }
    /// `css` in screen pixels: drawing-buffer pixels from the bottom-left corner, y up.
    glm::vec2 ToScreen(glm::vec2 css) const;

  private:
    void Gesture();
    void Move(glm::vec2 css);
    void Down();
    void Up();

    glm::vec2 css{1.0f, 1.0f};
    glm::vec2 buffer{1.0f, 1.0f};
    std::optional<long> finger;
    bool mouseHeld = false;
    bool gestured = false;
    std::function<void()> firstGesture;
    PointerSink sink;
};
