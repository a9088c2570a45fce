#include "app/cli.h"

#include <cerrno>
#include <cstdlib>

namespace {

bool ParseNumber(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtod(text.c_str(), &end);
    return errno == 0 && end == text.c_str() + text.size();
}

bool ParseUnsigned(const std::string& text, unsigned long long& out) {
    if (text.empty() || text[0] == '-') return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtoull(text.c_str(), &end, 10);
    return errno == 0 && end == text.c_str() + text.size();
}

}  // namespace

const char* UsageText() {
    return "usage: sudsy [--help] [--version]\n"
           "       sudsy play --headless [--scene FILE] [--seconds S] [--seed N] [--prefs FILE] [--content "
           "DIR]\n"
           "\n"
           "Sudsy: hold to lower the knife, cut the soap, mind the walls.\n"
           "\n"
           "commands:\n"
           "  (none)              open the game window\n"
           "  play --headless     run the game without a window, with a fixed 1/60 s frame\n"
           "\n"
           "play options:\n"
           "  --scene FILE        play this scene file instead of the built-in flow\n"
           "  --seconds S         stop after S seconds of game time\n"
           "  --seed N            seed the random numbers (runs repeat exactly)\n"
           "  --prefs FILE        keep the settings in FILE instead of the user's data folder\n"
           "  --content DIR       read content from DIR instead of the built-in content folder\n"
           "\n"
           "options:\n"
           "  --help              show this help and exit\n"
           "  --version           print the version and exit\n";
}

std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
    CommandLine line;
    size_t i = 0;
    if (!args.empty() && args[0] == "play") {
        line.command = CommandLine::Command::Play;
        i = 1;
    }
    auto value = [&](const std::string& flag) -> const std::string* {
        if (i + 1 >= args.size()) {
            error = flag + " needs a value; see 'sudsy --help'";
            return nullptr;
        }
        return &args[++i];
    };
    for (; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            line.command = CommandLine::Command::Help;
            return line;
        }
        if (arg == "--version") {
            line.command = CommandLine::Command::Version;
            return line;
        }
        if (line.command != CommandLine::Command::Play) {
            error = "unknown option '" + arg + "'; run 'sudsy --help' for the options";
            return std::nullopt;
        }
        if (arg == "--headless") {
            line.play.headless = true;
        } else if (arg == "--scene" || arg == "--prefs" || arg == "--content") {
            const std::string* v = value(arg);
            if (!v) return std::nullopt;
            (arg == "--scene"   ? line.play.scene
             : arg == "--prefs" ? line.play.prefs
                                : line.play.content) = *v;
        } else if (arg == "--seconds") {
            const std::string* v = value(arg);
            if (!v) return std::nullopt;
            if (!ParseNumber(*v, line.play.seconds) || line.play.seconds < 0) {
                error = "--seconds takes a number of seconds, 0 or more (got '" + *v + "')";
                return std::nullopt;
            }
        } else if (arg == "--seed") {
            const std::string* v = value(arg);
            if (!v) return std::nullopt;
            unsigned long long seed = 0;
            if (!ParseUnsigned(*v, seed)) {
                error = "--seed takes a whole number, 0 or more (got '" + *v + "')";
                return std::nullopt;
            }
            line.play.seed = seed;
        } else {
            error = "unknown play option '" + arg + "'; run 'sudsy --help' for the options";
            return std::nullopt;
        }
    }
    if (line.command == CommandLine::Command::Play && !line.play.headless) {
        error = "'sudsy play' runs without a window only for now: add --headless";
        return std::nullopt;
    }
    return line;
}
