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

// "WxH", each from 16 to 8192 pixels.
bool ParseSize(const std::string& text, int& width, int& height) {
    const size_t x = text.find('x');
    if (x == std::string::npos) return false;
    unsigned long long w = 0, h = 0;
    if (!ParseUnsigned(text.substr(0, x), w) || !ParseUnsigned(text.substr(x + 1), h)) return false;
    if (w < 16 || h < 16 || w > 8192 || h > 8192) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

std::optional<CommandLine> ParseShot(const std::vector<std::string>& args, std::string& error) {
    CommandLine line;
    line.command = CommandLine::Command::Shot;
    ShotOptions& shot = line.shot;
    bool haveOut = false;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            line.command = CommandLine::Command::Help;
            return line;
        }
        if (arg == "--autoplay") {
            shot.autoplay = true;
            continue;
        }
        if (i + 1 >= args.size()) {
            error = arg.rfind("--", 0) == 0
                        ? arg + " needs a value; see 'sudsy --help'"
                        : "unknown shot option '" + arg + "'; run 'sudsy --help' for the options";
            return std::nullopt;
        }
        const std::string& v = args[++i];
        unsigned long long n = 0;
        if (arg == "--level") {
            if (!ParseUnsigned(v, n) || n < 1 || n > 1000000) {
                error = "--level takes a whole number from 1 (got '" + v + "')";
                return std::nullopt;
            }
            shot.level = static_cast<int>(n);
        } else if (arg == "--at") {
            if (!ParseNumber(v, shot.at) || shot.at < 0 || shot.at > 3600) {
                error = "--at takes a game time in seconds from 0 to 3600 (got '" + v + "')";
                return std::nullopt;
            }
        } else if (arg == "--size") {
            if (!ParseSize(v, shot.width, shot.height)) {
                error =
                    "--size takes WIDTHxHEIGHT in pixels, each 16 to 8192, like 720x1280 (got '" + v + "')";
                return std::nullopt;
            }
        } else if (arg == "--seed") {
            if (!ParseUnsigned(v, shot.seed)) {
                error = "--seed takes a whole number, 0 or more (got '" + v + "')";
                return std::nullopt;
            }
        } else if (arg == "--out") {
            shot.out = v;
            haveOut = true;
        } else if (arg == "--input") {
            shot.input = v;
        } else if (arg == "--content") {
            shot.content = v;
        } else if (arg == "--prefs") {
            shot.prefs = v;
        } else {
            error = "unknown shot option '" + arg + "'; run 'sudsy --help' for the options";
            return std::nullopt;
        }
    }
    if (!haveOut || shot.out.empty()) {
        error = "'sudsy shot' needs --out FILE.png for the picture";
        return std::nullopt;
    }
    if (shot.autoplay && !shot.input.empty()) {
        error = "--autoplay and --input both drive the finger; give one of them";
        return std::nullopt;
    }
    return line;
}

std::optional<CommandLine> ParseSoap(const std::vector<std::string>& args, std::string& error) {
    CommandLine line;
    line.command = CommandLine::Command::Soap;
    for (size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--help" || args[i] == "-h") {
            line.command = CommandLine::Command::Help;
            return line;
        }
        if (args[i] == "--out" && i + 1 < args.size()) {
            line.soapOut = args[++i];
            continue;
        }
        error = args[i] == "--out"
                    ? "--out needs a value; see 'sudsy --help'"
                    : "unknown soap option '" + args[i] + "'; run 'sudsy --help' for the options";
        return std::nullopt;
    }
    if (line.soapOut.empty()) {
        error = "'sudsy soap' needs --out FILE (or '-') for the baked soap";
        return std::nullopt;
    }
    return line;
}

}  // namespace

const char* UsageText() {
    return "usage: sudsy [--help] [--version]\n"
           "       sudsy play --headless [--scene FILE] [--seconds S] [--seed N] [--prefs FILE] [--content "
           "DIR]\n"
           "       sudsy shot --level N [--input FILE | --autoplay] --at T --out FILE.png [--size WxH]\n"
           "       sudsy soap --out FILE\n"
           "\n"
           "Sudsy: hold to lower the knife, cut the soap, mind the walls.\n"
           "\n"
           "commands:\n"
           "  (none)              open the game window\n"
           "  play --headless     run the game without a window, with a fixed frame (1/60 s unless --fps)\n"
           "  shot                play level N to game time T and write that frame as a PNG (no display "
           "needed)\n"
           "  soap                cut the soap shapes along the pre-slicer's grid and write the pieces as "
           "JSON\n"
           "\n"
           "play options:\n"
           "  --level N           start at level N (stores LevelProgress = N first)\n"
           "  --scene FILE        play this scene file as the level instead of the built-in flow\n"
           "  --flow F            'scenes' (a scene per level, default) or 'templates' (one gameplay scene)\n"
           "  --input FILE        pointer script: lines 'SECONDS down|up [X Y]'\n"
           "  --autoplay          let the bot play: cut, dodge walls, use fever, move on or retry\n"
           "  --skill S           how well the bot plays: perfect (default), good or casual\n"
           "  --runs K            stop after K levels have ended (default 1)\n"
           "  --trace FILE        write one JSON line per event, report, panel and scene load ('-': stdout)\n"
           "  --seconds S         stop after S seconds of game time\n"
           "  --fps N             frames per second of the headless clock (default 60)\n"
           "  --seed N            seed the random numbers (runs repeat exactly)\n"
           "  --prefs FILE        keep the settings in FILE instead of the user's data folder\n"
           "  --content DIR       read content from DIR instead of the built-in content folder\n"
           "\n"
           "shot options:\n"
           "  --level N           the level to play (default 1)\n"
           "  --input FILE        pointer script, as for play; or --autoplay to let the bot play\n"
           "  --at T              game seconds to run before the frame is taken (default 0)\n"
           "  --out FILE.png      where to write the picture (required)\n"
           "  --size WxH          picture size in pixels (default 720x1280)\n"
           "  --seed N            seed of the random numbers (default 1)\n"
           "\n"
           "window: the left mouse button or Space is the finger, Esc quits.\n"
           "\n"
           "options:\n"
           "  --help              show this help and exit\n"
           "  --version           print the version and exit\n";
}

std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
    if (!args.empty() && args[0] == "shot") return ParseShot(args, error);
    if (!args.empty() && args[0] == "soap") return ParseSoap(args, error);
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
        } else if (arg == "--autoplay") {
            line.play.autoplay = true;
        } else if (arg == "--scene" || arg == "--prefs" || arg == "--content" || arg == "--input" ||
                   arg == "--trace") {
            const std::string* v = value(arg);
            if (!v) return std::nullopt;
            std::string& target = arg == "--scene"     ? line.play.scene
                                  : arg == "--prefs"   ? line.play.prefs
                                  : arg == "--content" ? line.play.content
                                  : arg == "--input"   ? line.play.input
                                                       : line.play.trace;
            target = *v;
        } else if (arg == "--skill") {
            const std::string* v = value(arg);
            if (!v) return std::nullopt;
            if (*v != "perfect" && *v != "good" && *v != "casual") {
                error = "--skill takes 'perfect', 'good' or 'casual' (got '" + *v + "')";
                return std::nullopt;
            }
            line.play.skill = *v;
        } else if (arg == "--flow") {
            const std::string* v = value(arg);
            if (!v) return std::nullopt;
            if (*v != "scenes" && *v != "templates") {
                error = "--flow takes 'scenes' or 'templates' (got '" + *v + "')";
                return std::nullopt;
            }
            line.play.flow = *v;
        } else if (arg == "--level" || arg == "--runs") {
            const std::string* v = value(arg);
            if (!v) return std::nullopt;
            unsigned long long n = 0;
            if (!ParseUnsigned(*v, n) || n < 1 || n > 1000000) {
                error = arg + " takes a whole number from 1 (got '" + *v + "')";
                return std::nullopt;
            }
            if (arg == "--level") {
                line.play.level = static_cast<int>(n);
            } else {
                line.play.runs = static_cast<int>(n);
            }
        } else if (arg == "--fps") {
            const std::string* v = value(arg);
            if (!v) return std::nullopt;
            unsigned long long n = 0;
            if (!ParseUnsigned(*v, n) || n < 1 || n > 1000) {
                error = "--fps takes a whole number of frames per second from 1 to 1000 (got '" + *v + "')";
                return std::nullopt;
            }
            line.play.fps = static_cast<int>(n);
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
    if (line.play.autoplay && !line.play.input.empty()) {
        error = "--autoplay and --input both drive the finger; give one of them";
        return std::nullopt;
    }
    if (line.play.level && !line.play.scene.empty()) {
        error = "--level and --scene both choose the level; give one of them";
        return std::nullopt;
    }
    if (line.command == CommandLine::Command::Play && !line.play.headless) {
        error = "'sudsy play' runs without a window only for now: add --headless";
        return std::nullopt;
    }
    return line;
}
