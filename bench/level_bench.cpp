// How fast a whole level simulates headless: the bot plays the heaviest built-in level to its end.
// Reports game seconds per wall-clock second (the real-time factor) and microseconds per frame.
#include <chrono>
#include <filesystem>

#include <benchmark/benchmark.h>

#include "app/play.h"
#include "platform/base/log.h"

namespace {

void BM_HeaviestLevelWithTheBot(benchmark::State& state) {
    engine::SetLogEcho(false);
    const auto prefs = std::filesystem::temp_directory_path() / "sudsy-level-bench-prefs.json";
    double gameSeconds = 0.0;
    double frames = 0.0;
    double wallSeconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        std::filesystem::remove(prefs);
        PlayOptions options;
        options.headless = true;
        options.autoplay = true;
        options.level = static_cast<int>(state.range(0));
        options.prefs = prefs.string();
        options.seed = 1;
        nlohmann::ordered_json summary;
        RunHeadlessPlay(options, &summary);
        gameSeconds += summary["gameSeconds"].get<double>();
        frames += summary["frames"].get<double>();
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    // Game seconds per wall-clock second, and the average cost of one frame (loading included).
    state.counters["realTimeFactor"] = gameSeconds / wallSeconds;
    state.counters["usPerFrame"] = wallSeconds * 1e6 / frames;
}
BENCHMARK(BM_HeaviestLevelWithTheBot)->Arg(7)->Arg(5)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
