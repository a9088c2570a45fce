// sudsy_soak: plays many autoplay levels in one process, to show that nothing builds up.
//
//   sudsy_soak [LEVELS] [--seed N]
//
// The bot plays sessions of a few levels each, as `sudsy play --headless --autoplay` does,
// taking turns between the two level flows (one scene per level; one gameplay scene cloning
// level templates) and, every second session, between its skills (perfect, good, casual): the
// weaker bots fail levels, so the fail panel and its retry come round as well as the next level.
// Each session has a seed of its own drawn from the soak's seed (random unless given, printed
// first so a soak can be repeated). All sessions share one scratch settings file, so progress
// goes on as a player's would. Every 50 levels, and at the end, one line gives the levels played,
// how they ended, how many fails were retried, the peak and the current memory of the process
// and the errors the engine logged; the last lines split the levels by skill. A retry that
// brings up another level than the failed one counts as a failed session. Exit 0 when every
// session ran and nothing was logged as an error, 1 otherwise, 2 for a bad command line.

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include <nlohmann/json.hpp>

#include "app/cli.h"
#include "app/play.h"
#include "platform/base/log.h"

namespace {

namespace fs = std::filesystem;

constexpr int kLevelsPerSession = 10;
constexpr std::array<const char*, 3> kSkills = {"perfect", "good", "casual"};
constexpr int kReportEvery = 50;
// Error lines shown in full; the rest are only counted.
constexpr int kErrorsShown = 5;

// A "VmHWM:" (peak) or "VmRSS:" (now) figure of this process, in megabytes.
double MemoryMegabytes(const std::string& key) {
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word) {
        if (word != key) continue;
        double kilobytes = 0;
        status >> kilobytes;
        return kilobytes / 1024.0;
    }
    return 0.0;
}

// How the levels of some sessions ended; a retry is a failed level followed by its replay.
struct Results {
    int levels = 0, complete = 0, failed = 0, retried = 0;

    void Add(const Results& other) {
        levels += other.levels;
        complete += other.complete;
        failed += other.failed;
        retried += other.retried;
    }
};

struct Tally {
    Results all;
    std::array<Results, kSkills.size()> bySkill;
    int errors = 0, sessionsFailed = 0;
};

void Report(const Tally& tally) {
    const Results& all = tally.all;
    std::printf(
        "soak: %d levels (%d complete, %d failed, %d retried), peak %.1f MB, now %.1f MB, %d errors\n",
        all.levels, all.complete, all.failed, all.retried, MemoryMegabytes("VmHWM:"),
        MemoryMegabytes("VmRSS:"), tally.errors);
    std::fflush(stdout);
}

// The levels of one session's summary, in the order played; `wrongRetries` counts retries that
// brought up another level than the one that failed.
Results SessionResults(const nlohmann::ordered_json& summary, int& wrongRetries) {
    Results results;
    const auto levels = summary.value("levels", nlohmann::ordered_json::array());
    for (size_t i = 0; i < levels.size(); ++i) {
        const std::string result = levels[i].value("result", "");
        if (result != "complete" && result != "fail") continue;
        ++results.levels;
        if (result == "complete") ++results.complete;
        if (result != "fail") continue;
        ++results.failed;
        if (i + 1 == levels.size()) continue;  // the session ended on the fail panel
        ++results.retried;
        const auto& next = levels[i + 1];
        if (next.value("scene", "") != levels[i].value("scene", "") ||
            next.value("buildIndex", -1) != levels[i].value("buildIndex", -1))
            ++wrongRetries;
    }
    return results;
}

bool ParseCount(const std::string& text, unsigned long long& value) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 18)
        return false;
    value = std::stoull(text);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    unsigned long long levels = 1000, seed = std::random_device{}();
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool ok = arg == "--seed" ? i + 1 < argc && ParseCount(argv[++i], seed)
                                        : ParseCount(arg, levels) && levels >= 1 && levels <= 1000000;
        if (!ok) {
            std::fprintf(stderr, "sudsy_soak: usage: sudsy_soak [LEVELS from 1 to 1000000] [--seed N]\n");
            return 2;
        }
    }
    std::printf("soak: %llu levels, seed %llu\n", levels, seed);
    std::mt19937_64 seeds(seed);

    std::string scratch = (fs::temp_directory_path() / "sudsy-soak-XXXXXX").string();
    if (::mkdtemp(scratch.data()) == nullptr) {
        std::fprintf(stderr, "sudsy_soak: cannot make a scratch folder\n");
        return 1;
    }
    engine::SetLogEcho(false);
    Tally tally;
    int nextReport = kReportEvery;
    for (int session = 0; tally.all.levels < static_cast<long long>(levels); ++session) {
        PlayOptions options;
        options.headless = true;
        options.autoplay = true;
        options.flow = session % 2 == 0 ? "scenes" : "templates";
        // Both flows see every skill: the skill moves on every second session.
        const size_t skill = static_cast<size_t>(session / 2) % kSkills.size();
        options.skill = kSkills[skill];
        options.seed = seeds();
        options.runs =
            static_cast<int>(std::min<unsigned long long>(kLevelsPerSession, levels - tally.all.levels));
        options.prefs = (fs::path(scratch) / "prefs.json").string();

        nlohmann::ordered_json summary;
        int code = 0;
        {
            // One capture per session, so the soak itself keeps no more than a session's lines.
            engine::LogCapture log;
            code = RunHeadlessPlay(options, &summary);
            for (const engine::LogLine& line : log.Lines()) {
                if (line.level != engine::LogLevel::Error) continue;
                if (++tally.errors <= kErrorsShown)
                    std::printf("soak: error in session %d (%s flow, %s bot, seed %llu): %s\n", session,
                                options.flow.c_str(), options.skill.c_str(), *options.seed,
                                line.text.c_str());
            }
        }
        int wrongRetries = 0;
        const Results results = SessionResults(summary, wrongRetries);
        const int finished = results.levels;
        tally.all.Add(results);
        tally.bySkill[skill].Add(results);
        if (wrongRetries > 0) {
            ++tally.sessionsFailed;
            std::printf(
                "soak: session %d (%s flow, %s bot, seed %llu): %d retries brought up another level\n",
                session, options.flow.c_str(), options.skill.c_str(), *options.seed, wrongRetries);
        }
        if (code != 0 || finished < options.runs) {
            ++tally.sessionsFailed;
            std::printf("soak: session %d (%s flow, %s bot, seed %llu) ended %d of %d levels (exit %d)\n",
                        session, options.flow.c_str(), options.skill.c_str(), *options.seed, finished,
                        options.runs, code);
            if (code != 0 || finished == 0) break;  // it would only go on failing
        }
        while (tally.all.levels >= nextReport) {
            Report(tally);
            nextReport += kReportEvery;
        }
    }
    if (tally.all.levels % kReportEvery != 0) Report(tally);
    for (size_t skill = 0; skill < kSkills.size(); ++skill) {
        const Results& r = tally.bySkill[skill];
        std::printf("soak: %s bot: %d levels (%d complete, %d failed, %d retried)\n", kSkills[skill],
                    r.levels, r.complete, r.failed, r.retried);
    }
    std::error_code ignored;
    fs::remove_all(scratch, ignored);
    const bool clean = tally.errors == 0 && tally.sessionsFailed == 0;
    std::printf("soak: %s\n", clean ? "clean" : "NOT clean");
    return clean ? 0 : 1;
}
