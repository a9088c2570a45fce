// GamePause: the game waits while its player is away, and then until they tap to come back.
//
// A host says when its player goes away (the page hidden, the phone turned on its side, the
// window minimised) and when they are back. Away mid-run (the in-game panel on screen), the game
// pauses: its host then steps it with no time at all, so nothing moves and no timer runs, and a
// dimmed screen reading "PAUSED" and "tap to continue" lies over the frame. Back on a paused run,
// a tap (a press and its release, both while paused) ends the pause; neither half reaches the
// game, so the tap never lowers the knife. A release of a finger that was down before the pause
// does reach the game: the knife lifts, as the finger did. Sound holds while the player is away
// and plays on when they are back. Away at any other time (the start panel, an end panel) only
// holds the sound. Main thread only.
#pragma once

#include <functional>

#include "platform/scene/object.h"

namespace engine {
class GameObject;
}

class GamePause {
  public:
    GamePause() = default;
    /// Takes the prompt away with it, if it shows.
    ~GamePause();
    GamePause(const GamePause&) = delete;
    GamePause& operator=(const GamePause&) = delete;

    /// The player went away (true) or came back (false); repeats change nothing.
    void SetAway(bool away);
    /// The run waits for a tap: the host steps it with no time.
    bool paused() const { return isPaused; }
    /// The prompt's scene object while it shows, else null.
    engine::GameObject* prompt() const { return promptObject.Get(); }

    /// The host's presses and releases of the primary pointer go here first: true when the pause
    /// took it, and the game must not see it.
    bool TakePress();
    bool TakeRelease();

    /// Runs with true when a run pauses and false when it goes on; one observer (a trace), empty for none.
    static void SetObserver(std::function<void(bool paused)> observer);

  private:
    void Pause();
    void Resume();
    void ShowPrompt();

    bool away = false;
    bool isPaused = false;
    bool tapStarted = false;  // a press while paused, waiting for its release
    engine::Ref<engine::GameObject> promptObject;
};
