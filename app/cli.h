// The sudsy command line: what each command takes, parsed into plain options.
//
// Every option is one entry of the declaration in cli_options.cpp (its name, the commands that take
// it, the kind and range of its value, its help line and where the value goes); parsing, the
// --help text and the check of docs/cli.md all read that declaration. Adding an option is adding
// one entry there (and its line in docs/cli.md, which a test asks for).
#pragma once

#include <limits>
#include <optional>
#include <span>
#include <string>
#include <vector>

/// The longest run of game time a command line may ask for, in seconds (about eleven days): what
/// keeps every frame count inside an int.
inline constexpr double kMaxRunSeconds = 1000000.0;
/// Without --seconds a play stops at this much game time per level, so a stuck run still ends.
inline constexpr double kSecondsPerLevelCap = 240.0;

/// A run of the game: what `play` takes, and the part of `shot` that plays up to its picture.
struct PlayOptions {
    bool headless = false;
    /// A scene file to play (any path); empty: the build list from index 0.
    std::string scene;
    /// Game seconds to run; negative: until the game ends by itself.
    double seconds = -1.0;
    /// Settings file; empty: the user's data folder (a shot: a scratch file removed afterwards).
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

    friend bool operator==(const PlayOptions&, const PlayOptions&) = default;
};

/// The picture a shot takes (what it plays is its PlayOptions).
struct ShotOptions {
    /// Game seconds to run before the frame is taken.
    double at = 0.0;
    /// The PNG to write.
    std::string out;
    /// Picture size in pixels.
    int width = 720;
    int height = 1280;

    friend bool operator==(const ShotOptions&, const ShotOptions&) = default;
};

struct CommandLine {
    enum class Command { Window, Play, Shot, Soap, Help, Version } command = Command::Window;
    /// The run: play's options, and the level, finger, seed and files of a shot.
    PlayOptions play;
    ShotOptions shot;
    /// `sudsy soap --out FILE`: where the baked soap goes ("-": standard output).
    std::string soapOut;

    friend bool operator==(const CommandLine&, const CommandLine&) = default;
};

// ---- The declaration ----

/// The commands an option belongs to, as bits.
enum CommandBits : unsigned { kWindowCommand = 1u, kPlayCommand = 2u, kShotCommand = 4u, kSoapCommand = 8u };

enum class OptionKind {
    Flag,    ///< no value
    Text,    ///< any text (a path, a name)
    Whole,   ///< a whole number in decimal digits, inside the range
    Number,  ///< a finite decimal number (digits, a point, an exponent), inside the range
    Choice,  ///< one of the words of `value`, "scenes|templates"
    Size,    ///< WIDTHxHEIGHT, each a whole number inside the range
};

/// A value as its option's kind read it.
struct OptionValue {
    std::string text;
    double number = 0.0;
    unsigned long long whole = 0;
    int width = 0;
    int height = 0;
};

struct OptionInfo {
    /// "--seconds"; an option that means something else in another command has an entry per command.
    const char* name;
    /// CommandBits of the commands that take it.
    unsigned commands;
    OptionKind kind;
    /// The value's placeholder in the help ("S", "FILE"); for a choice its words, "scenes|templates".
    const char* value;
    /// One line for --help.
    const char* help;
    /// Numbers and sizes: the least and the greatest value taken.
    double least = 0.0;
    double greatest = std::numeric_limits<double>::infinity();
    /// Numbers: what the value is, for the line refusing one ("a number of seconds"; default "a
    /// number", "a whole number").
    const char* what = nullptr;
    /// Stores the value read (a flag's is empty).
    void (*apply)(CommandLine& line, const OptionValue& value) = nullptr;
    /// For an option a command cannot go without: the line saying so when it is missing.
    const char* missing = nullptr;
};

/// Two options that must not be given together, and what both of them do.
struct OptionConflict {
    const char* first;
    const char* second;
    /// "drive the finger": the line reads "--autoplay and --input both drive the finger; ...".
    const char* both;
};

/// Every option, in the order --help lists them.
std::span<const OptionInfo> CommandLineOptions();
std::span<const OptionConflict> CommandLineConflicts();

// ---- Parsing and help ----

/// Parses argv; on a mistake returns nothing and sets `error` to a one-line message saying how to fix it.
/// The common line goes through the quick reader, anything else through the general one.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error);

/// The quick reader: a command and its own options, each a flag, "--name VALUE" or "--name=VALUE".
/// Where it reads a line, `line` (or `error`) is what the general reader gives. Anything else (help,
/// version, a word it does not know, an empty value, one starting with '-' other than "-", or one that is a
/// command's name) it leaves alone and returns false. It costs far less code than the general reader: the
/// browser compiles what start-up calls, at every first visit.
bool ParseCommonCommandLine(const std::vector<std::string>& args, std::optional<CommandLine>& line,
                            std::string& error);
/// The general reader: every line, with the messages of its tokenizer for what the quick one leaves.
std::optional<CommandLine> ParseCommandLineInFull(const std::vector<std::string>& args, std::string& error);

/// The --help text.
std::string UsageText();
