// What drawing a frame of the heaviest level costs: level 7 (30 soap blocks of 24 pieces, walls,
// the finish), drawn offscreen through EGL at phone size with every piece on screen.
//
// The frame is the game's own (GameFrame: the 3D pass, then the UI when the UI renderer is built
// in). Reports per frame: drawCalls (the budget is under 40), instances drawn, buildUs (CPU time
// to collect the visible objects and fill the instance and effect buffers) and renderUs (the
// whole frame: building, GL submission and the multisample resolve, which waits for the
// drawing; on a software rasteriser that includes the rasterising itself). A frame with a draw
// call count of 40 or more is reported as an error.
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>

#include <benchmark/benchmark.h>
#include <glm/gtc/quaternion.hpp>

#include "app/autoplay.h"
#include "app/game_frame.h"
#include "app/session.h"
#include "platform/base/log.h"
#include "platform/camera/camera.h"
#include "platform/camera/screen.h"
#include "platform/content/scene_manager.h"
#include "platform/gfx/frame_target.h"
#include "platform/gfx/gl.h"
#include "platform/gfx/gl_context.h"
#include "platform/gfx/scene_renderer.h"
#include "platform/host/headless_host.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/vcam/camera_brain.h"

namespace {

constexpr int kWidth = 720;
constexpr int kHeight = 1280;
constexpr int kLevel = 7;
constexpr int kDrawCallBudget = 40;

struct Stage {
    std::unique_ptr<engine::gfx::OffscreenContext> context;
    std::optional<GameFrame> frame;
    std::optional<engine::HeadlessHost> host;
    std::optional<Autoplay> bot;
    std::string error;

    // Loads level 7 and plays it `seconds` with the bot (0: the level as it loads).
    bool Play(double seconds) {
        engine::SetLogEcho(false);
        if (!context) context = engine::gfx::OffscreenContext::Create(&error);
        if (!context) return false;
        if (!frame) {
            frame.emplace();
            if (!frame->Load(&error)) return false;
        }
        host.reset();
        PlayOptions options;
        options.level = kLevel;
        options.seed = 1;
        options.prefs = (std::filesystem::temp_directory_path() / "sudsy-render-bench-prefs.json").string();
        if (PrepareSession(options, engine::AudioBackend::Silent) != 0) {
            error = "the built-in content was refused";
            return false;
        }
        host.emplace();
        engine::Screen::SetResolution(kWidth, kHeight);
        bot.emplace();
        engine::SceneManager::AddSceneLoadedListener([this](const engine::Scene&) { bot->OnSceneLoaded(); });
        if (!engine::SceneManager::LoadScene(0)) {
            error = "level 7 did not load";
            return false;
        }
        const int frames = std::max(2, static_cast<int>(seconds * 60.0));
        for (int i = 0; i < frames; ++i) {
            host->RunFrames(1);
            if (seconds > 0) bot->Step(host->hostTime());
        }
        return true;
    }

    // Lifts the camera high above the track, looking down its whole length.
    void FrameTheWholeLevel() {
        engine::Camera* camera = engine::Camera::main();
        if (auto* brain = camera->gameObject().GetComponent<engine::CameraBrain>()) brain->SetEnabled(false);
        camera->farClipPlane = 2000.0f;
        camera->transform().SetPosition(glm::vec3(0.0f, 95.0f, -40.0f));
        camera->transform().SetRotation(engine::LookRotation(glm::vec3(0.0f, -95.0f, 130.0f)));
    }
};

void Measure(benchmark::State& state, Stage& stage) {
    double build = 0.0, render = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        stage.frame->Draw(kWidth, kHeight);
        render += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        build += stage.frame->stats().buildSeconds;
        state.PauseTiming();
        glFinish();
        state.ResumeTiming();
    }
    const auto& stats = stage.frame->stats();
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["instances"] = stats.instances;
    state.counters["effectTriangles"] = stats.effectTriangles;
    state.counters["buildUs"] = build * 1e6 / static_cast<double>(state.iterations());
    state.counters["renderUs"] = render * 1e6 / static_cast<double>(state.iterations());
    if (stats.drawCalls >= kDrawCallBudget)
        state.SkipWithError(("draw calls over budget: " + std::to_string(stats.drawCalls)).c_str());
}

Stage& TheStage() {
    static Stage stage;
    return stage;
}

void BM_Level7EveryPieceOnScreen(benchmark::State& state) {
    Stage& stage = TheStage();
    if (!stage.Play(0.0)) {
        state.SkipWithError(stage.error.c_str());
        return;
    }
    stage.FrameTheWholeLevel();
    Measure(state, stage);
}
BENCHMARK(BM_Level7EveryPieceOnScreen)->Unit(benchmark::kMicrosecond);

// Mid-fever: pieces in the air, speed lines, the shock wave, the zoomed-out view.
void BM_Level7FeverInFullSwing(benchmark::State& state) {
    Stage& stage = TheStage();
    if (!stage.Play(16.6)) {
        state.SkipWithError(stage.error.c_str());
        return;
    }
    Measure(state, stage);
}
BENCHMARK(BM_Level7FeverInFullSwing)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
