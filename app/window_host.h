// The desktop window host: `sudsy` with no command.
//
// A portrait window (9:16 to start with, resizable) shows the game as a phone would: the
// picture keeps its 9:16 shape, centred between black bars, whatever the window's shape. The
// left mouse button is the finger, Space is the finger too, M turns the sound off and on (the
// start panel's toggle, kept in the settings), Esc quits. The context is OpenGL
// ES 3.0, or GL 3.3 core where ES is missing. The loop is the window's; each turn it feeds the
// events to the GameSession and runs one GameSession::Step at the real delta.
#pragma once

#include <memory>
#include <string>

#include "app/cli.h"

/// Runs the game in a window until it is closed; returns the process exit code (1 without a
/// display or a usable context, with one line saying so).
int RunWindowHost(const PlayOptions& options);

/// A current GL context on a hidden window, for drawing off screen where EGL's surfaceless
/// platform is missing but a display is there. Lives until the handle goes.
class HiddenWindowContext {
  public:
    ~HiddenWindowContext();
    static std::unique_ptr<HiddenWindowContext> Create(std::string* error);

  private:
    HiddenWindowContext() = default;
    void* window = nullptr;
};
