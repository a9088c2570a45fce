#include "app/play.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "app/autoplay.h"
#include "app/input_script.h"
#include "app/run_recorder.h"
#include "app/session.h"
#include "core/event_bus.h"
#include "game/flow/score_manager.h"
#include "game/gui/card_ui.h"
#include "game/gui/distance_progress.h"
#include "game/gui/ui_manager.h"
#include "platform/analytics/analytics.h"
#include "platform/audio/audio_device.h"
#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/content/content_error.h"
#include "platform/content/content_root.h"
#include "platform/content/json_file.h"
#include "platform/content/scene_loader.h"
#include "platform/content/scene_manager.h"
#include "platform/host/headless_host.h"
#include "platform/prefs/prefs.h"
#include "platform/render/asset_library.h"
#include "platform/scene/world.h"
#include "platform/time/frame_count.h"
#include "platform/tween/tween_engine.h"
#include "platform/ui/text.h"

namespace {

// After the last counted level ends, the run goes on until the next level loads (the bot tapped the
// panel's button) or this long, so the end panel and its card show.
constexpr double kAfterLastLevelSeconds = 3.0;
// Without --seconds a run stops at this much game time per level, so a stuck run still ends.
constexpr double kSecondsPerLevelCap = 240.0;

// Loads the scene file as the level, as if it were build index 1.
bool LoadSceneFileAsLevel(const std::string& path, RunRecorder& recorder) {
    engine::Json document;
    try {
        document = engine::ReadJsonFile(path, path);
    } catch (const engine::ContentError& e) {
        engine::LogError(e.what());
        return false;
    }
    if (!engine::LoadSceneDocument(document, path).ok()) return false;  // the loader logged why
    recorder.OnSceneLoaded(1, path);
    return true;
}

struct TraceFile {
    std::FILE* file = nullptr;
    bool owned = false;
    ~TraceFile() {
        if (owned && file != nullptr) std::fclose(file);
    }
};

}  // namespace

int RunHeadlessPlay(const PlayOptions& options, nlohmann::ordered_json* summary) {
    // No sound card here: the silent device times and records what would have sounded.
    if (PrepareSession(options, engine::AudioBackend::Silent) != 0) return 1;

    TraceFile trace;
    if (options.trace == "-") {
        trace.file = stdout;
    } else if (!options.trace.empty()) {
        trace.file = std::fopen(options.trace.c_str(), "w");
        trace.owned = true;
        if (trace.file == nullptr) {
            engine::LogError("--trace " + options.trace +
                             ": the file cannot be written; check the folder exists");
            return 2;
        }
    }

    engine::HeadlessHost host(1.0f / static_cast<float>(options.fps));
    host.SetSlicing(true);  // a slow --fps plays as a slow phone does
    if (!options.input.empty()) {
        std::string error;
        auto script = LoadInputScript(options.input, error);
        if (!script) {
            engine::LogError("--input " + error);
            return 2;
        }
        host.SetPointerScript(std::move(*script));
    }

    RunRecorder recorder(
        trace.file, {[] { return ScoreManager::totalScore; },
                     [] { return std::string(OrvikGUI::UIManager::currentPanel()); },
                     [] {
                         // The score card on the win panel, when one is showing.
                         auto* card = engine::World::Current().FindObjectOfType<OrvikGUI::CardUI>();
                         return card && card->scoreLabel ? card->scoreLabel->text : std::string();
                     },
                     [] {
                         auto* display =
                             engine::World::Current().FindObjectOfType<OrvikGUI::DistanceProgressManager>();
                         return display && display->progressBar ? display->progressBar->fill : 0.0f;
                     }});
    std::optional<Autoplay> bot;
    int botListener = -1;
    if (options.autoplay) {
        // The bot's own draws, apart from the game's random numbers, so a perfect run is the same
        // whatever the seed does to the bot.
        bot.emplace(AutoplaySkill::Named(options.skill), options.seed.value_or(0) ^ 0x5eed5eedULL);
        botListener = engine::SceneManager::AddSceneLoadedListener(
            [&bot](const engine::Scene&) { bot->OnSceneLoaded(); });
    }
    const bool loaded = options.scene.empty() ? engine::SceneManager::LoadScene(0)
                                              : LoadSceneFileAsLevel(options.scene, recorder);
    if (!loaded) return 1;

    const double cap = options.seconds >= 0 ? options.seconds : kSecondsPerLevelCap * options.runs;
    const int maxFrames = engine::FramesCovering(cap, host.frameDelta());
    double doneAt = -1.0;
    host.RunUntil(
        [&] {
            if (bot) bot->Step(host.hostTime());
            if (doneAt < 0 && recorder.finishedLevels() >= options.runs) doneAt = host.hostTime();
            const bool nextLevelLoaded =
                static_cast<int>(recorder.levels().size()) > recorder.finishedLevels();
            return doneAt >= 0 && (nextLevelLoaded || host.hostTime() - doneAt >= kAfterLastLevelSeconds);
        },
        maxFrames);

    if (botListener >= 0) engine::SceneManager::RemoveSceneLoadedListener(botListener);
    if (trace.file != nullptr) std::fflush(trace.file);
    const nlohmann::ordered_json closing = recorder.Summary(host.framesRun(), host.hostTime());
    if (summary != nullptr) {
        *summary = closing;
    } else {
        std::printf("%s\n", closing.dump().c_str());
    }
    engine::LogInfo("played " + std::to_string(host.framesRun()) + " frames (" +
                    std::to_string(host.hostTime()) + " s of game time)");
    return 0;
}
