#include "app/play.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/run_recorder.h"
#include "app/session.h"
#include "platform/audio/audio_device.h"
#include "platform/base/escape.h"
#include "platform/base/log.h"
#include "platform/content/content_error.h"
#include "platform/content/json_file.h"
#include "platform/content/scene_loader.h"
#include "platform/content/scene_manager.h"
#include "platform/host/headless_host.h"
#include "platform/scene/world.h"
#include "platform/time/frame_count.h"

namespace {

// After the last counted level ends, the run goes on until the next level loads (the bot tapped the
// panel's button) or this long, so the end panel and its card show.
constexpr double kAfterLastLevelSeconds = 3.0;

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
    // The file stands in for level 1, so a retry or a next level without a loader reloads it.
    engine::SceneManager::ReplaceScene(1, path);
    const engine::Scene scene = engine::SceneManager::GetSceneByBuildIndex(1);
    engine::World::Current().SetActiveScene(scene.buildIndex, scene.name);
    recorder.OnSceneLoaded(scene.buildIndex, scene.name);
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
            engine::LogError("--trace " + engine::EscapeControlCharacters(options.trace) +
                             ": the file cannot be written; check the folder exists");
            return 2;
        }
    }

    engine::HeadlessHost host(1.0f / static_cast<float>(options.fps));
    host.SetSlicing(true);  // a slow --fps plays as a slow phone does
    RunRecorder recorder(trace.file, GameProbes());
    HeadlessFinger finger;
    if (std::string error; !finger.Attach(options, host, error)) {
        engine::LogError(error);
        return 2;
    }
    const bool loaded = options.scene.empty() ? engine::SceneManager::LoadScene(0)
                                              : LoadSceneFileAsLevel(options.scene, recorder);
    if (!loaded) return 1;

    // The command line keeps runs inside kMaxRunSeconds; so does a caller that asks for more.
    const double cap =
        std::min(options.seconds >= 0 ? options.seconds : kSecondsPerLevelCap * options.runs, kMaxRunSeconds);
    const int maxFrames = engine::FramesCovering(cap, host.frameDelta());
    double doneAt = -1.0;
    host.RunUntil(
        [&] {
            finger.AfterFrame(host.hostTime());
            if (doneAt < 0 && recorder.finishedLevels() >= options.runs) doneAt = host.hostTime();
            const bool nextLevelLoaded =
                static_cast<int>(recorder.levels().size()) > recorder.finishedLevels();
            return doneAt >= 0 && (nextLevelLoaded || host.hostTime() - doneAt >= kAfterLastLevelSeconds);
        },
        maxFrames);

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
