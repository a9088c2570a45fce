/*
 * Plays the game without a visible window up to a chosen moment and saves that one frame as a PNG.
 * It gets a GL context, starts the renderer, prepares a silent session, steps the host frame by
 * frame with the finger, then draws once and writes the pixels. It returns 1 when the context,
 * renderer or content fails, and 2 when the input script is refused or the picture cannot be
 * written.
 */
#include "app/shot.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "app/game_frame.h"
#include "app/session.h"
#include "app/window_host.h"
#include "platform/base/escape.h"
#include "platform/base/log.h"
#include "platform/camera/screen.h"
#include "platform/content/scene_manager.h"
#include "platform/gfx/gl_context.h"
#include "platform/gfx/png.h"
#include "platform/host/headless_host.h"

namespace {

// A shot never touches the player's settings: it keeps them in a file of its own for the run.
class ScratchPrefs {
  public:
    // The process id keeps shots running side by side from sharing a file.
    ScratchPrefs()
        : path(std::filesystem::temp_directory_path() /
               ("sudsy-shot-" + std::to_string(::getpid()) + ".json")) {}
    ~ScratchPrefs() {
        // With an error_code, remove does not throw, so a file that was never written does no harm
        // in this destructor.
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }
    std::string file() const { return path.string(); }

  private:
    std::filesystem::path path;
};

}  // namespace

int RunShot(const PlayOptions& run, const ShotOptions& options) {
    // The context first: without one there is nothing to take.
    // SUDSY_SHOT_CONTEXT=window skips EGL and takes the hidden window (what CI checks under Xvfb).
    const char* choice = std::getenv("SUDSY_SHOT_CONTEXT");
    const bool windowOnly = choice != nullptr && std::string(choice) == "window";
    std::string eglError = "EGL skipped (SUDSY_SHOT_CONTEXT=window)";
    std::unique_ptr<engine::gfx::OffscreenContext> offscreen;
    // On failure Create's reason replaces the text above, so the message below can explain both
    // attempts. The hidden window is the fallback as well as the forced choice.
    if (!windowOnly) offscreen = engine::gfx::OffscreenContext::Create(&eglError);
    std::unique_ptr<HiddenWindowContext> hidden;
    if (offscreen == nullptr) {
        std::string windowError;
        hidden = HiddenWindowContext::Create(&windowError);
        if (hidden == nullptr) {
            std::fprintf(stderr, "sudsy shot: no GL context: %s, and %s\n", eglError.c_str(),
                         windowError.c_str());
            return 1;
        }
    }

    int code = 0;
    {
        // Declared after the contexts, so the frame is destroyed while its GL context still
        // exists, on the early returns too.
        GameFrame frame;
        std::string error;
        if (!frame.Load(&error)) {
            std::fprintf(stderr, "sudsy shot: the renderer could not start: %s\n", error.c_str());
            return 1;
        }

        ScratchPrefs scratch;
        PlayOptions play = run;
        // A settings file named by the caller wins over the scratch one.
        if (play.prefs.empty()) play.prefs = scratch.file();
        if (PrepareSession(play, engine::AudioBackend::Silent) != 0) return 1;

        engine::HeadlessHost host;
        // After PrepareSession, whose reset restores the default screen, and before the scene
        // loads, so it starts at the picture's size.
        engine::Screen::SetResolution(options.width, options.height);
        HeadlessFinger finger;
        if (!finger.Attach(play, host, error)) {
            engine::LogError(error);
            return 2;
        }
        if (!engine::SceneManager::LoadScene(0)) code = 1;
        if (code == 0) {
            // At 2 s with a frame of 1/60 s this is 120 frames; at 0 s it is still one, so the
            // scene has run before it is drawn.
            const int frames = std::max(1, static_cast<int>(std::lround(options.at / host.frameDelta())));
            for (int i = 0; i < frames; ++i) {
                // One frame at a time, because the bot chooses the finger for the next frame after
                // each one.
                host.RunFrames(1);
                finger.AfterFrame(host.hostTime());
            }
            frame.Draw(options.width, options.height);
            const auto pixels = frame.target().ReadPixels();
            if (!engine::gfx::WritePng(options.out, options.width, options.height, pixels, &error)) {
                std::fprintf(stderr, "sudsy shot: %s\n", engine::EscapeControlCharacters(error).c_str());
                code = 2;
            } else {
                std::printf("%s: %dx%d at %.2f s, %d draw calls\n",
                            engine::EscapeControlCharacters(options.out).c_str(), options.width,
                            options.height, host.hostTime(), frame.stats().drawCalls);
            }
        }
    }
    return code;
}
