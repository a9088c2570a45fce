// Input: the pointer and the keys as one frame sees them.
//
// Game code reads `Input`; hosts write `InputFeed`. A host queues events as they arrive (between
// frames or during one); the frame's input phase turns the queue into this frame's state, in
// order, so a press and a release that fall into the same frame both register (went-down and
// went-up are both true, held is false). That state then stays put until the next frame.
// Button 0 is the primary pointer: the left mouse button or the touch. Positions are screen
// pixels, origin at the bottom-left corner, y up; hosts convert from their own convention.
#pragma once

#include <glm/vec2.hpp>

namespace engine {

class World;

// clang-format off
enum class Key {
    Space, Escape, Enter, Backspace, Tab,
    LeftArrow, RightArrow, UpArrow, DownArrow,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Count  ///< number of keys, not a key
};
// clang-format on

/// Pointer buttons the engine tracks: 0 primary (touch, left), 1 secondary (right), 2 middle.
constexpr int kPointerButtonCount = 3;

class Input {
  public:
    /// True in the frame the button went down. Buttons outside 0..2 are never down.
    static bool GetMouseButtonDown(int button);
    /// True while the button is held at the end of this frame's input phase.
    static bool GetMouseButton(int button);
    /// True in the frame the button went up.
    static bool GetMouseButtonUp(int button);
    /// The pointer's latest position in screen pixels (bottom-left origin, y up).
    static glm::vec2 mousePosition();

    static bool GetKeyDown(Key key);
    static bool GetKey(Key key);
    static bool GetKeyUp(Key key);

  private:
    friend class World;
    /// Drops the state and the queue (a new world starts with nothing held).
    static void Reset();
    /// The frame's input phase: clears last frame's edges and applies the queued events.
    static void BeginFrame();
};

/// What hosts call as their platform's events arrive; each call queues one event for the next
/// frame's input phase. A press of a button already held, or a release of one not held, is ignored.
class InputFeed {
  public:
    /// Moves the pointer (screen pixels, bottom-left origin, y up).
    static void PointerMove(glm::vec2 position);
    /// Presses a pointer button at the pointer's current position.
    static void PointerDown(int button = 0);
    /// Releases a pointer button at the pointer's current position.
    static void PointerUp(int button = 0);
    static void KeyDown(Key key);
    static void KeyUp(Key key);
};

}  // namespace engine
