// The game session: what every host does to start the built-in game and run it frame by frame.
//
// PrepareSession makes the process as fresh as a new one (ResetProcess: bus, tweens, scenes,
// reports, sound, physics settings, assets, screen, the game's totals) and reads the content the
// options name: the component types, the build list, the settings file and the asset library. The
// headless player, the shot command and GameSession all start this way.
//
// The headless player and the browser page record a run the same way (GameProbes), and the headless
// player and the shot command drive the finger the same way (HeadlessFinger).
//
// GameSession is the live game for a host that has a real clock and a real finger (the desktop
// window, the browser page): it owns the world, takes the host's input as it arrives and steps
// one frame at the real delta when the host's loop asks. It knows nothing of windows, so the web
// build drives the same Step from the browser's main loop and feeds touches itself.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "app/autoplay.h"
#include "app/cli.h"
#include "app/pause.h"
#include "app/run_recorder.h"
#include "platform/audio/audio_device.h"

namespace engine {
class HeadlessHost;
class World;
}  // namespace engine

/// Resets the process-wide game state, opens the sound output `audio` and loads the content
/// `options` name. Returns 0 when ready, 1 when content was refused (the log says why).
int PrepareSession(const PlayOptions& options, engine::AudioBackend audio);

/// What a RunRecorder reads of the built-in game: the run's score, the panel shown, the score
/// card's text and the distance display's fill.
RunRecorder::Probes GameProbes();

/// The finger of a headless run, as the options say: the input script, the bot or none. Attach it
/// after the session is prepared (preparing forgets every scene listener); it lives as long as
/// the run.
class HeadlessFinger {
  public:
    HeadlessFinger() = default;
    ~HeadlessFinger();
    HeadlessFinger(const HeadlessFinger&) = delete;
    HeadlessFinger& operator=(const HeadlessFinger&) = delete;

    /// Gives `host` the input script, or starts the bot; false with the one line saying why
    /// (naming --input) when the script is refused.
    bool Attach(const PlayOptions& options, engine::HeadlessHost& host, std::string& error);
    /// Called after every frame: the bot decides the finger for the next one.
    void AfterFrame(double hostTime);

  private:
    std::optional<Autoplay> bot;
    int sceneListener = -1;
};

class GameSession {
  public:
    GameSession();
    ~GameSession();

    /// Prepares the content with the system's sound output (silent where there is none) and
    /// loads the start-up scene (build index 0); false when refused.
    bool Start(const PlayOptions& options, engine::AudioBackend audio = engine::AudioBackend::OpenAL);
    /// Start in two halves, for a host whose observers (a trace) must see the first scene load:
    /// preparing resets every listener, so they attach between Prepare and LoadFirstScene.
    bool Prepare(const PlayOptions& options, engine::AudioBackend audio = engine::AudioBackend::OpenAL);
    bool LoadFirstScene();

    /// The drawable size in pixels, for the camera's aspect, the canvas and pointer positions;
    /// kept across Prepare (which resets the process's screen).
    void SetScreenSize(int width, int height);

    /// The finger, in screen pixels from the bottom-left corner (y up). While the run is
    /// paused, presses and releases go to the pause first (GamePause).
    void PointerMove(glm::vec2 position);
    void PointerDown();
    void PointerUp();

    /// The player went away from the game (the page hidden, the window minimised) or came back:
    /// mid-run the game pauses until a tap (GamePause).
    void SetAway(bool away) { pause.SetAway(away); }
    bool paused() const { return pause.paused(); }

    /// Runs one frame of `realDelta` seconds, as several world steps when it is long
    /// (SliceFrame), or one step of no time while paused; the renderer (if set) draws once,
    /// inside the last.
    void Step(float realDelta);
    /// Draws the frame as its render phase; called once per Step, after LateUpdate.
    void SetRenderer(std::function<void()> render);

    engine::World& world() { return *gameWorld; }

  private:
    std::unique_ptr<engine::World> gameWorld;
    GamePause pause;  // after the world: its prompt goes first
    bool drawThisStep = true;
    std::optional<glm::ivec2> screenSize;
};
