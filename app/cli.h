// The sudsy command line: what each command takes, parsed into plain options.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct PlayOptions {
    bool headless = false;
    /// A scene file to play (any path); empty: the build list from index 0.
    std::string scene;
    /// Game seconds to run; negative: until the game ends by itself.
    double seconds = -1.0;
    /// Settings file; empty: the user's data folder.
    std::string prefs;
    /// Seed of the shared random numbers.
    std::optional<unsigned long long> seed;
    /// Content folder; empty: the built-in content.
    std::string content;
    /// Level to start at: "LevelProgress" is stored as this first (scene-per-level flow).
    std::optional<int> level;
    /// "scenes" (one scene per level, the default) or "templates" (one gameplay scene cloning templates).
    std::string flow = "scenes";
    /// Pointer script file; empty: none.
    std::string input;
    /// Let the bot play.
    bool autoplay = false;
    /// How well the bot plays: "perfect" (frame-exact, the default), "good" or "casual" (a
    /// human's reaction delay and timing noise).
    std::string skill = "perfect";
    /// Stop after this many levels have ended (complete or failed).
    int runs = 1;
    /// Trace file, "-" for standard output; empty: no trace.
    std::string trace;
    /// Frames per second of the headless clock: each frame lasts 1/fps s of host time.
    int fps = 60;
};

struct ShotOptions {
    /// Level to play ("LevelProgress" is stored as this first).
    int level = 1;
    /// Pointer script file; empty: none.
    std::string input;
    /// Let the bot play.
    bool autoplay = false;
    /// Game seconds to run before the frame is taken.
    double at = 0.0;
    /// The PNG to write.
    std::string out;
    /// Picture size in pixels.
    int width = 720;
    int height = 1280;
    /// Seed of the shared random numbers (a shot repeats exactly).
    unsigned long long seed = 1;
    /// Content folder; empty: the built-in content.
    std::string content;
    /// Settings file; empty: a scratch file removed afterwards.
    std::string prefs;
};

struct CommandLine {
    enum class Command { Window, Play, Shot, Soap, Help, Version } command = Command::Window;
    PlayOptions play;
    ShotOptions shot;
    /// `sudsy soap --out FILE`: where the baked soap goes ("-": standard output).
    std::string soapOut;
};

/// Parses argv; on a mistake returns nothing and sets `error` to a one-line message saying how to fix it.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error);

/// The --help text.
const char* UsageText();
