// How fast whole levels simulate headless, played by the bot.
//
//   BM_HeaviestLevelWithTheBot/<level>  a built-in level from start-up to its end: game seconds per
//                                       wall second (realTimeFactor) and µs per frame, loading included.
//   BM_GeneratedLevel/<pieces>          a level made here (below) holding that many pieces: µs per
//                                       frame over the stretch of track all of them share (below).
//   BM_PiecesSideBySide                 the three generated levels in turn within each iteration, so
//                                       that a noisy machine slows them alike: a frame of the 4,032 and
//                                       of the 8,064-piece level as a ratio to a frame of the 1,008-piece
//                                       one.
//
// The generated levels repeat the heaviest built-in level's course (its soap blocks and walls, at the
// same spacing) along a longer track until they hold the wanted number of pieces, so every one has the
// same density and the same first stretch. The frames timed are those from the bot's start (after the
// load and the first frame's starts) until the player passes the last block of the smallest level: over
// that stretch the knife meets the same blocks in each, and only the pieces still waiting further down
// the track differ. A frame that costs what moves, not what exists, costs the same in all three.
//
// For instruction counts instead of times, run one size under callgrind with collection off at the
// start; the timed stretch switches it on (where the header is installed):
//   valgrind --tool=callgrind --collect-atstart=no build/bench/level_bench
//       --benchmark_filter='BM_GeneratedLevel/4032' --benchmark_min_time=0.001
// and divide the instructions by the `frames` counter.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define LEVEL_BENCH_COLLECT() CALLGRIND_TOGGLE_COLLECT
#else
#define LEVEL_BENCH_COLLECT()
#endif

#include "app/autoplay.h"
#include "app/play.h"
#include "app/session.h"
#include "game/knife/player_controller.h"
#include "platform/base/log.h"
#include "platform/content/content_root.h"
#include "platform/content/json_file.h"
#include "platform/content/scene_loader.h"
#include "platform/host/headless_host.h"
#include "platform/scene/world.h"

namespace {

constexpr int kTemplateLevel = 7;  // a level of the campaign's middle (1,004 pieces, 3 walls)
constexpr int kSizes[] = {1008, 4032, 8064};
constexpr int kSettleFrames = 30;      // untimed after the load: every component's start, the bot's look
constexpr int kMostFrames = 60 * 120;  // a stuck run ends here

using engine::Json;

Json ReadContent(const std::string& relative) {
    std::string why;
    const auto path = engine::ContentRoot::Resolve(relative, why);
    if (!path) throw std::runtime_error(relative + ": " + why);
    return engine::ReadJsonFile(*path, relative);
}

int CountPieces(const Json& object) {
    int count = object.value("tag", "") == "Sliceable" ? 1 : 0;
    // A prefab made of another (a coloured block of a cut shape) holds that one's pieces.
    if (const auto prefab = object.find("prefab"); prefab != object.end())
        count += CountPieces(ReadContent(prefab->get<std::string>()).at("root"));
    if (const auto children = object.find("children"); children != object.end())
        for (const Json& child : *children)
            count += CountPieces(child);
    return count;
}

float ZOf(const Json& object) {
    return object.at("transform").at("position").at(2).get<float>();
}

// The template's objects that stand on the course (soap blocks and walls), its track and its finish.
struct Course {
    Json scene;
    std::vector<size_t> onCourse;  // indices into the scene's objects, in the order authored
    std::vector<int> pieces;       // per course object
    size_t track = 0, finish = 0;
    float first = 0, last = 0;  // z of the first and the last soap block
    float period = 0;           // the course's length: after it, it repeats
};

Course ReadCourse() {
    Course course;
    course.scene = ReadContent("scenes/level_0" + std::to_string(kTemplateLevel) + ".json");
    const Json& objects = course.scene.at("objects");
    std::optional<size_t> track, finish;
    std::vector<float> blockZ;
    for (size_t i = 0; i < objects.size(); ++i) {
        const Json& object = objects[i];
        const std::string name = object.value("name", "");
        if (name == "Track") track = i;
        if (name == "Finish") finish = i;
        if (!object.contains("prefab") || !object.contains("transform") || name == "Finish") continue;
        const int pieces = CountPieces(ReadContent(object.at("prefab").get<std::string>()).at("root"));
        course.onCourse.push_back(i);
        course.pieces.push_back(pieces);
        if (pieces > 0) blockZ.push_back(ZOf(object));
    }
    if (!track || !finish || blockZ.size() < 2)
        throw std::runtime_error("level " + std::to_string(kTemplateLevel) +
                                 " has no Track, no Finish or fewer than two soap blocks to repeat");
    course.track = *track;
    course.finish = *finish;
    course.first = blockZ.front();
    course.last = blockZ.back();
    course.period = blockZ.back() - blockZ.front() + (blockZ[1] - blockZ[0]);
    return course;
}

struct Level {
    Json scene;
    int pieces = 0;
    float lastBlock = 0;  // z
};

// The template with its course repeated until the level holds `pieces` pieces (whole blocks; the
// last may go over), the track lengthened and the finish moved on by as much as the course grew.
Level MakeLevel(const Course& course, int pieces) {
    Level made;
    const Json& objects = course.scene.at("objects");
    made.scene = course.scene;
    Json& out = made.scene["objects"];
    out = Json::array();
    for (size_t i = 0; i < objects.size(); ++i)
        if (std::find(course.onCourse.begin(), course.onCourse.end(), i) == course.onCourse.end())
            out.push_back(objects[i]);
    float end = course.first;
    int copy = 0;
    for (int round = 0; made.pieces < pieces; ++round)
        for (size_t k = 0; k < course.onCourse.size() && made.pieces < pieces; ++k) {
            Json object = objects[course.onCourse[k]];
            const float z = ZOf(object) + static_cast<float>(round) * course.period;
            object["transform"]["position"][2] = z;
            object["name"] = object.value("name", "Object") + " #" + std::to_string(++copy);
            made.pieces += course.pieces[k];
            if (course.pieces[k] > 0) end = std::max(end, z);
            out.push_back(std::move(object));
        }
    // The finish and the track's far end keep their distance from the last block.
    const float shift = end - course.last;
    for (Json& object : out) {
        const std::string name = object.value("name", "");
        if (name == "Finish") object["transform"]["position"][2] = ZOf(object) + shift;
        if (name == "Track") {
            Json& position = object["transform"]["position"];
            Json& scale = object["transform"]["scale"];
            const float length = scale[2].get<float>();
            const float start = position[2].get<float>() - 0.5f * length;
            scale[2] = length + shift;
            position[2] = start + 0.5f * (length + shift);
        }
    }
    made.lastBlock = end;
    return made;
}

const Course& TheCourse() {
    static const Course course = ReadCourse();
    return course;
}

// One generated level: loaded and settled (untimed), then played by the bot until the player passes z
// `until`; returns the seconds those frames took.
double PlayStretch(const Json& level, float until, int& frames) {
    PlayOptions options;
    options.headless = true;
    options.autoplay = true;
    options.seed = 1;
    options.prefs = (std::filesystem::temp_directory_path() / "sudsy-level-bench-prefs.json").string();
    std::filesystem::remove(options.prefs);
    if (PrepareSession(options, engine::AudioBackend::Silent) != 0)
        throw std::runtime_error("the built-in content was refused");
    engine::HeadlessHost host;
    if (!engine::LoadSceneDocument(level, "generated level").ok())
        throw std::runtime_error("the generated level was refused");
    Autoplay bot;
    const auto play = [&bot, &host] {
        bot.Step(host.hostTime());
        return false;
    };
    host.RunUntil(play, kSettleFrames);
    const auto* controller = engine::World::Current().FindObjectOfType<PlayerController>();
    if (controller == nullptr) throw std::runtime_error("the generated level has no player");
    const engine::Ref<engine::Transform> player(&controller->transform());
    const int before = host.framesRun();
    const auto start = std::chrono::steady_clock::now();
    LEVEL_BENCH_COLLECT();
    host.RunUntil(
        [&] {
            play();
            return !player || player->position().z >= until;
        },
        kMostFrames);
    LEVEL_BENCH_COLLECT();
    frames = host.framesRun() - before;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The z where the stretch every generated level shares ends: the smallest one's last block.
float SharedStretchEnd() {
    static const float end = MakeLevel(TheCourse(), kSizes[0]).lastBlock;
    return end;
}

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
BENCHMARK(BM_HeaviestLevelWithTheBot)->Arg(20)->Arg(16)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_GeneratedLevel(benchmark::State& state) {
    engine::SetLogEcho(false);
    const Level level = MakeLevel(TheCourse(), static_cast<int>(state.range(0)));
    double seconds = 0.0;
    int64_t frames = 0;
    for (auto _ : state) {
        int played = 0;
        const double took = PlayStretch(level.scene, SharedStretchEnd(), played);
        state.SetIterationTime(took);
        seconds += took;
        frames += played;
    }
    state.counters["pieces"] = level.pieces;
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["usPerFrame"] = seconds * 1e6 / static_cast<double>(frames);
}
BENCHMARK(BM_GeneratedLevel)
    ->Arg(kSizes[0])
    ->Arg(kSizes[1])
    ->Arg(kSizes[2])
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_PiecesSideBySide(benchmark::State& state) {
    engine::SetLogEcho(false);
    std::vector<Level> levels;
    for (int size : kSizes)
        levels.push_back(MakeLevel(TheCourse(), size));
    double perFrame[3] = {};
    for (auto _ : state) {
        double total = 0.0;
        for (size_t i = 0; i < levels.size(); ++i) {
            int frames = 0;
            const double took = PlayStretch(levels[i].scene, SharedStretchEnd(), frames);
            perFrame[i] += took / frames;
            total += took;
        }
        state.SetIterationTime(total);
    }
    state.counters["frame4032vs1008"] = perFrame[1] / perFrame[0];
    state.counters["frame8064vs1008"] = perFrame[2] / perFrame[0];
    state.counters["usPerFrame1008"] = perFrame[0] * 1e6 / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PiecesSideBySide)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
