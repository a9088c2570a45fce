// GameFrame: everything the game draws in one frame, into an off-screen picture of the game's
// own size, which a window then copies between its bars and a shot reads back.
//
// The 3D scene first (SceneRenderer), then the UI overlay when the UI renderer is built in
// (MakeUiOverlay). Needs a current GL context from Load() to destruction.
#pragma once

#include <memory>
#include <string>

#include "platform/gfx/frame_target.h"
#include "platform/gfx/overlay.h"
#include "platform/gfx/scene_renderer.h"

class GameFrame {
  public:
    GameFrame();
    ~GameFrame();

    /// Builds the renderers; false with `error` set when the context refuses them.
    bool Load(std::string* error);
    /// Draws the current world into the picture, resized to `width` × `height` first.
    void Draw(int width, int height);

    const engine::gfx::FrameTarget& target() const { return picture; }
    const engine::gfx::FrameStats& stats() const { return scene.stats(); }

  private:
    engine::gfx::FrameTarget picture;
    engine::gfx::SceneRenderer scene;
    std::unique_ptr<engine::gfx::Overlay> overlay;
};

/// The UI renderer behind the overlay (world text labels and canvases); nullptr while the game
/// is built without one, in which case the frame shows the 3D scene alone.
std::unique_ptr<engine::gfx::Overlay> MakeUiOverlay(std::string* error);
