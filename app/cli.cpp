/*
 * Turns the words of a command line into one CommandLine and builds the help text, both driven by
 * the table from CommandLineOptions. ParseCommandLine tries a quick reader first; a line that one
 * does not handle goes to a second reader built on CLI11. Both boil the line down to a list of
 * Given in table order and hand it to Finish, which reads and stores the values, then checks
 * conflicts, required options and the length of the run. A refusal is an empty result with its
 * message in `error`.
 */
#include "app/cli.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include <CLI/CLI.hpp>

#include "platform/base/escape.h"

namespace {

// Same order as the `commands` array in ParseCommandLineInFull: both are indexed by one counter,
// so a new command needs its place in each.
constexpr unsigned kCommandBits[] = {kPlayCommand, kShotCommand, kSoapCommand};

// A value from the command line inside a message: in single quotes, on one line.
std::string Quoted(const std::string& text) {
    return "'" + engine::EscapeControlCharacters(text) + "'";
}

const char* CommandName(unsigned bit) {
    return bit == kPlayCommand ? "play" : bit == kShotCommand ? "shot" : bit == kSoapCommand ? "soap" : "";
}

// ---- Strict values: decimal only, nothing the C library would also take (hex, inf, nan, spaces) ----

std::optional<unsigned long long> ReadWhole(const std::string& text) {
    // Without this an empty text would skip the loop and read as 0.
    if (text.empty()) return std::nullopt;
    unsigned long long n = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        const unsigned digit = static_cast<unsigned>(c - '0');
        // Tested before the multiplication, since unsigned arithmetic would wrap unnoticed. With
        // 64 bits, 1844674407370955161 followed by 5 is exactly the maximum and passes; followed
        // by 6, the limit drops to 1844674407370955160 and the text is refused.
        if (n > (std::numeric_limits<unsigned long long>::max() - digit) / 10) return std::nullopt;
        n = n * 10 + digit;
    }
    return n;
}

// [+-] digits [. digits] [e [+-] digits], with digits on at least one side of the point.
bool IsDecimal(const std::string& text) {
    size_t i = 0;
    // Moves `i` past a run of digits and returns how many there were, so a count of 0 tells that
    // digits are missing.
    const auto digits = [&] {
        const size_t from = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9')
            ++i;
        return i - from;
    };
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    size_t mantissa = digits();
    if (i < text.size() && text[i] == '.') {
        ++i;
        mantissa += digits();
    }
    // "5." and ".5" both have one digit here and pass; "." and "+" have none.
    if (mantissa == 0) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        // An exponent needs digits of its own: "1e" and "1e+" are refused.
        if (digits() == 0) return false;
    }
    // Anything left over spoils the number: "1.5s" stops at the "s", with 3 of its 4 characters
    // read.
    return i == text.size();
}

std::optional<double> ReadDecimal(const std::string& text) {
    if (!IsDecimal(text)) return std::nullopt;
    // The whole text is already known to be a number, so there is no need to ask strtod where it
    // stopped.
    const double value = std::strtod(text.c_str(), nullptr);
    // A well-formed number can still be too large: "1e999" comes back as infinity.
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

// A bound as a person writes it: 1000000, 0.5.
std::string Plain(double value) {
    char text[32];
    // 15 significant digits hide the binary rounding, so 0.1 prints as 0.1. The longest result,
    // with sign, point and exponent, is 22 characters and fits the buffer.
    std::snprintf(text, sizeof text, "%.15g", value);
    return text;
}

// Splits "a|b|c" into its words. The closing zero is handled like a separator, so the last word is
// stored too, and an empty text gives one empty word. `choices` must not be null.
std::vector<std::string> Words(const char* choices) {
    std::vector<std::string> words;
    std::string word;
    for (const char* c = choices;; ++c) {
        if (*c == '|' || *c == '\0') {
            words.push_back(word);
            word.clear();
            if (*c == '\0') break;
        } else {
            word += *c;
        }
    }
    return words;
}

// Both ends belong to the range. NaN would fail both comparisons, and ReadDecimal has already
// refused it.
bool InRange(const OptionInfo& info, double value) {
    return value >= info.least && value <= info.greatest;
}

// What the option takes, for the line that refuses a value.
std::string Takes(const OptionInfo& info) {
    // An infinite `greatest` stands for no upper bound, and the wording changes with it.
    const bool bounded = std::isfinite(info.greatest);
    switch (info.kind) {
        case OptionKind::Whole: {
            const std::string what = info.what != nullptr ? info.what : "a whole number";
            if (bounded) return what + " from " + Plain(info.least) + " to " + Plain(info.greatest);
            return info.least == 0 ? what + ", 0 or more" : what + " from " + Plain(info.least);
        }
        case OptionKind::Number: {
            const std::string what = info.what != nullptr ? info.what : "a number";
            if (bounded) return what + " from " + Plain(info.least) + " to " + Plain(info.greatest);
            return what + ", " + Plain(info.least) + " or more";
        }
        case OptionKind::Choice: {
            const std::vector<std::string> words = Words(info.value);
            std::string list;
            for (size_t i = 0; i < words.size(); ++i) {
                // The last word is joined with "or", the others with commas: a|b|c becomes 'a',
                // 'b' or 'c'.
                if (i > 0) list += i + 1 == words.size() ? " or " : ", ";
                list += "'" + words[i] + "'";
            }
            return list;
        }
        case OptionKind::Size:
            return "WIDTHxHEIGHT in pixels, each " + Plain(info.least) + " to " + Plain(info.greatest) +
                   ", like 720x1280";
        // ReadValue accepts any text for these two kinds, so a refusal does not ask for their
        // wording.
        case OptionKind::Flag:
        case OptionKind::Text:
            break;
    }
    return "a value";
}

// Reads `text` as the option's kind; false when it is not one.
bool ReadValue(const OptionInfo& info, const std::string& text, OptionValue& value) {
    value.text = text;
    switch (info.kind) {
        case OptionKind::Flag:
        case OptionKind::Text:
            return true;
        case OptionKind::Whole: {
            const auto n = ReadWhole(text);
            if (!n || *n < info.least || (std::isfinite(info.greatest) && *n > info.greatest)) return false;
            value.whole = *n;
            // The count is kept in `whole` as well because a double rounds above 2 to the 53rd:
            // 9007199254740993 would become 9007199254740992.
            value.number = static_cast<double>(*n);
            return true;
        }
        case OptionKind::Number: {
            const auto n = ReadDecimal(text);
            if (!n || !InRange(info, *n)) return false;
            value.number = *n;
            return true;
        }
        case OptionKind::Choice: {
            const std::vector<std::string> words = Words(info.value);
            return std::find(words.begin(), words.end(), text) != words.end();
        }
        case OptionKind::Size: {
            // Splits at the first "x": "720x1280" gives 720 and 1280. In "720x1280x2" the second
            // part is "1280x2", which ReadWhole refuses, as it does the empty part of "720x".
            const size_t x = text.find('x');
            if (x == std::string::npos) return false;
            const auto w = ReadWhole(text.substr(0, x));
            const auto h = ReadWhole(text.substr(x + 1));
            if (!w || !h || !InRange(info, static_cast<double>(*w)) ||
                !InRange(info, static_cast<double>(*h)))
                return false;
            // The range check comes first, so the casts keep the value as long as the option's
            // `greatest` fits an int.
            value.width = static_cast<int>(*w);
            value.height = static_cast<int>(*h);
            return true;
        }
    }
    return false;
}

// Looks only among the options of the given command and returns null when it has none of that
// name. The result points into the table, and callers compare such pointers by address, so
// CommandLineOptions must hand out the same storage on every call.
const OptionInfo* Find(const char* name, unsigned command) {
    for (const OptionInfo& info : CommandLineOptions())
        if ((info.commands & command) != 0 && std::string(info.name) == name) return &info;
    return nullptr;
}

// The messages are made in calls of their own (never inlined): the browser compiles a function whole
// on its first call, and a good line should not make it compile every message.
[[gnu::noinline]] std::string RunTooLongMessage(int runs, double longest) {
    return "--runs " + std::to_string(runs) + " may run " + Plain(longest) + " s of game time (" +
           Plain(kSecondsPerLevelCap) + " s a level), past the " + Plain(kMaxRunSeconds) +
           " s a run may take: give fewer runs or --seconds";
}

[[gnu::noinline]] std::string RefusedValueMessage(const OptionInfo& info, const std::string& text) {
    return std::string(info.name) + " takes " + Takes(info) + " (got " + Quoted(text) + ")";
}

[[gnu::noinline]] std::string ConflictMessage(const OptionConflict& conflict) {
    return std::string(conflict.first) + " and " + conflict.second + " both " + conflict.both +
           "; give one of them";
}

// "--runs K" alone runs up to K levels of the per-level cap: that too must stay a run the frame count holds.
std::optional<std::string> RunTooLong(const PlayOptions& play) {
    // With a length of 0 or more seconds set, the per-level cap does not decide how long the run
    // may be; a negative value means none was set.
    if (play.seconds >= 0) return std::nullopt;
    const double longest = kSecondsPerLevelCap * play.runs;
    if (longest <= kMaxRunSeconds) return std::nullopt;
    return RunTooLongMessage(play.runs, longest);
}

// An option the line gives, with the last value it was given ("" for a flag).
struct Given {
    // Points into the option table; Finish recognises an option by this address.
    const OptionInfo* info;
    std::string text;
};

// The rest of a parse once the words are sorted out: the values read and stored, then the options
// that exclude each other, the ones a command needs and the longest run. `given` is in declaration
// order, so both readers report the same first mistake.
std::optional<CommandLine> Finish(unsigned command, const std::vector<Given>& given, std::string& error) {
    CommandLine line;
    line.command = command == kPlayCommand   ? CommandLine::Command::Play
                   : command == kShotCommand ? CommandLine::Command::Shot
                   : command == kSoapCommand ? CommandLine::Command::Soap
                                             : CommandLine::Command::Window;
    // Stored before the options are applied, so whatever the line gives replaces these values.
    if (command == kShotCommand) {
        // A shot repeats exactly: level 1 and seed 1 unless told.
        line.play.level = 1;
        line.play.seed = 1;
    }
    // A bad value is reported before any conflict or missing option, and the first one in table
    // order ends the parse. Each option starts from a fresh OptionValue, so nothing carries over
    // from the one before.
    for (const Given& g : given) {
        OptionValue value;
        if (!ReadValue(*g.info, g.text, value)) {
            error = RefusedValueMessage(*g.info, g.text);
            return std::nullopt;
        }
        // An option without `apply` still has its value checked, but stores nothing here.
        if (g.info->apply != nullptr) g.info->apply(line, value);
    }
    // Matches by address, while `named` below matches by text, because the conflict table refers
    // to options by name.
    const auto found = [&](const OptionInfo& info) -> const Given* {
        for (const Given& g : given)
            if (g.info == &info) return &g;
        return nullptr;
    };
    const auto named = [&](const char* name) {
        for (const Given& g : given)
            if (std::string_view(g.info->name) == name) return true;
        return false;
    };
    for (const OptionConflict& conflict : CommandLineConflicts())
        if (named(conflict.first) && named(conflict.second)) {
            error = ConflictMessage(conflict);
            return std::nullopt;
        }
    for (const OptionInfo& info : CommandLineOptions()) {
        if ((info.commands & command) == 0 || info.missing == nullptr) continue;
        const Given* g = found(info);
        // A required option given with an empty value counts as missing. Flags are exempt, since
        // their text is empty even when they are given.
        if (g == nullptr || (info.kind != OptionKind::Flag && g->text.empty())) {
            error = info.missing;
            return std::nullopt;
        }
    }
    // Needs the final number of runs and seconds, so it can only come after the values have been
    // applied.
    if (command == kPlayCommand)
        if (auto tooLong = RunTooLong(line.play)) {
            error = *tooLong;
            return std::nullopt;
        }
    return line;
}

// The words the quick reader leaves to the general one when they stand where a value goes (as do
// an empty value and one starting with '-', but for "-" itself: standard output).
bool IsCommandWord(const std::string& word) {
    return word == "play" || word == "shot" || word == "soap";
}

}  // namespace

// Returns true when it has dealt with the line, whether `line` now holds a result or `error` a
// message. False means the general reader must take it, and then neither has been touched.
bool ParseCommonCommandLine(const std::vector<std::string>& args, std::optional<CommandLine>& line,
                            std::string& error) {
    unsigned command = kWindowCommand;
    // An empty line is the window command. A first word that names no command, such as --help, is
    // left to the general reader.
    if (!args.empty()) {
        command = args[0] == "play"   ? kPlayCommand
                  : args[0] == "shot" ? kShotCommand
                  : args[0] == "soap" ? kSoapCommand
                                      : 0u;
        if (command == 0) return false;
    }
    // The last value of each option given, by its place in the declaration.
    const std::span<const OptionInfo> options = CommandLineOptions();
    std::vector<std::optional<std::string>> last(options.size());
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& word = args[i];
        // Leaves stray words, short options and a bare "--" to the general reader.
        if (word.size() <= 2 || word.compare(0, 2, "--") != 0) return false;
        const size_t equals = word.find('=');
        // Without an "=", `equals` is npos and the name is the whole word.
        const std::string name = word.substr(0, equals);
        const OptionInfo* info = nullptr;
        for (const OptionInfo& candidate : options)
            if ((candidate.commands & command) != 0 && name == candidate.name) info = &candidate;
        if (info == nullptr) return false;
        std::string value;
        if (info->kind == OptionKind::Flag) {
            if (equals != std::string::npos) return false;
        } else if (equals != std::string::npos) {
            value = word.substr(equals + 1);
        } else {
            // A value missing at the end of the line is left to the general reader, which has the
            // message for it.
            if (i + 1 == args.size()) return false;
            // Steps over the value as well, so the loop does not take it for an option.
            value = args[++i];
        }
        if (info->kind != OptionKind::Flag &&
            (value.empty() || (value[0] == '-' && value != "-") || IsCommandWord(value)))
            return false;
        // The pointer's distance from the start of the table is the option's index. A repeat
        // overwrites the earlier value: of "--seed 1 --seed 2" the 2 stays. A flag stores an empty
        // string, which still marks it as given.
        last[static_cast<size_t>(info - options.data())] = std::move(value);
    }
    std::vector<Given> given;
    // Walks the table rather than the line, which puts the options in declaration order.
    for (size_t o = 0; o < options.size(); ++o)
        if (last[o]) given.push_back({&options[o], std::move(*last[o])});
    line = Finish(command, given, error);
    return true;
}

// A line the quick reader refuses is final: its `error` is returned and the general reader does
// not run.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
    std::optional<CommandLine> line;
    if (ParseCommonCommandLine(args, line, error)) return line;
    return ParseCommandLineInFull(args, error);
}

// CLI11 only sorts the words into commands and options here; values stay text until Finish reads
// them, so both readers apply the same rules. Help, version and CLI11's own mistakes arrive as
// exceptions from parse.
std::optional<CommandLine> ParseCommandLineInFull(const std::vector<std::string>& args, std::string& error) {
    CLI::App app("Sudsy", "sudsy");
    // Unknown words are collected instead of thrown, so that they can be reported below in this
    // program's own wording.
    app.allow_extras();
    // At most one command; none at all means the window.
    app.require_subcommand(0, 1);
    app.set_version_flag("--version", std::string());
    CLI::App* commands[] = {app.add_subcommand("play"), app.add_subcommand("shot"),
                            app.add_subcommand("soap")};
    for (CLI::App* command : commands)
        command->allow_extras();
    // The flag above belongs to the app itself; this one makes it known after the word "play" too.
    commands[0]->set_version_flag("--version", std::string());

    // One option registered with one command. An option that several commands share has an entry
    // for each, all with the same `info`, so `command` is needed to tell them apart.
    struct Bound {
        const OptionInfo* info;
        unsigned command;
        CLI::Option* option;
    };
    std::vector<Bound> bound;
    for (const OptionInfo& info : CommandLineOptions())
        for (size_t c = 0; c < std::size(kCommandBits); ++c) {
            if ((info.commands & kCommandBits[c]) == 0) continue;
            CLI::Option* option = info.kind == OptionKind::Flag ? commands[c]->add_flag(info.name)
                                                                : commands[c]->add_option(info.name);
            // Given twice, the last one counts.
            option->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
            bound.push_back({&info, kCommandBits[c], option});
        }

    // CLI11 takes a vector of arguments in reverse order, consuming it from the back.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        // These three exceptions derive from ParseError, so its handler has to come last or it
        // would catch them as well.
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        CommandLine line;
        line.command = CommandLine::Command::Help;
        return line;
    } catch (const CLI::CallForVersion&) {
        CommandLine line;
        line.command = CommandLine::Command::Version;
        return line;
    } catch (const CLI::ArgumentMismatch& e) {
        // "--seconds: 1 required TEXT missing": the option came last, without its value.
        const std::string what = e.what();
        // Keeps what stands before the first colon, the option's name: "--seconds needs a value".
        error = what.substr(0, what.find(':')) + " needs a value; see 'sudsy --help'";
        return std::nullopt;
    } catch (const CLI::ParseError& e) {
        // CLI11's message can quote words from the line, so control characters are escaped before
        // it is shown.
        error = engine::EscapeControlCharacters(e.what()) + "; run 'sudsy --help' for the options";
        return std::nullopt;
    }

    // Stays the window command unless one of the commands was found on the line.
    unsigned command = kWindowCommand;
    for (size_t c = 0; c < std::size(kCommandBits); ++c)
        if (commands[c]->parsed()) command = kCommandBits[c];

    // Words no command claimed. Unknown words are reported before Finish runs, so they take
    // precedence over a bad value, and only the first is named.
    if (const auto extras = app.remaining(); !extras.empty()) {
        error = "unknown option " + Quoted(extras.front()) + "; run 'sudsy --help' for the options";
        return std::nullopt;
    }
    for (size_t c = 0; c < std::size(kCommandBits); ++c)
        if (const auto extras = commands[c]->remaining(); !extras.empty()) {
            error = std::string("unknown ") + CommandName(kCommandBits[c]) + " option " +
                    Quoted(extras.front()) + "; run 'sudsy --help' for the options";
            return std::nullopt;
        }

    // `bound` was filled in table order, so this list has the same order as the quick reader's.
    // All values of a repeated option are kept, and back() picks the last. A flag gets an empty
    // text because CLI11 records a value of its own for it.
    std::vector<Given> given;
    for (const Bound& b : bound)
        if (b.command == command && b.option->count() > 0)
            given.push_back(
                {b.info, b.info->kind == OptionKind::Flag ? std::string() : b.option->results().back()});
    return Finish(command, given, error);
}

// ---- Help ----

namespace {

// The widest a usage line may grow before it is wrapped, in characters.
constexpr size_t kWidth = 100;
// Where the help texts start, counted in characters from the left edge.
constexpr size_t kHelpColumn = 22;

std::string Usage(const OptionInfo& info) {
    return info.kind == OptionKind::Flag ? info.name : std::string(info.name) + " " + info.value;
}

// Finds the first conflict this option takes part in. Both sides must exist for the command;
// otherwise there is no choice to show and the option is listed alone.
const OptionConflict* ConflictOf(const OptionInfo& info, unsigned command) {
    for (const OptionConflict& conflict : CommandLineConflicts()) {
        const OptionInfo* first = Find(conflict.first, command);
        const OptionInfo* second = Find(conflict.second, command);
        if (first != nullptr && second != nullptr && (first == &info || second == &info)) return &conflict;
    }
    return nullptr;
}

// "sudsy play --headless [--level N | --scene FILE] ...", wrapped under the command.
std::string UsageLine(const char* lead, unsigned command) {
    std::vector<std::string> parts;
    std::vector<const OptionInfo*> shown;
    for (const OptionInfo& info : CommandLineOptions()) {
        // The second option of a conflicting pair was already printed beside the first, so it is
        // skipped when its own turn comes.
        if ((info.commands & command) == 0 || std::find(shown.begin(), shown.end(), &info) != shown.end())
            continue;
        shown.push_back(&info);
        // An option with a `missing` message is required and stands without brackets. This is
        // tested before the conflicts, so a required option is not drawn as half of a pair.
        if (info.missing != nullptr) {
            parts.push_back(Usage(info));
        } else if (const OptionConflict* conflict = ConflictOf(info, command)) {
            // The partner cannot be null: ConflictOf has just found both options for this command.
            const OptionInfo* other =
                Find(std::string(conflict->first) == info.name ? conflict->second : conflict->first, command);
            shown.push_back(other);
            parts.push_back("[" + Usage(info) + " | " + Usage(*other) + "]");
        } else {
            parts.push_back("[" + Usage(info) + "]");
        }
    }
    std::string text = lead;
    const std::string indent(text.size(), ' ');
    size_t column = text.size();
    for (const std::string& part : parts) {
        // The 1 is the space before the part. From column 80 a part of 19 characters ends exactly
        // at 100 and stays; one of 20 moves to the next line. Parts are not split, so one wider
        // than the space after the indent would still run over.
        if (column + 1 + part.size() > kWidth) {
            text += "\n" + indent;
            column = indent.size();
        }
        text += " " + part;
        column += 1 + part.size();
    }
    return text + "\n";
}

std::string Range(const OptionInfo& info) {
    if (info.kind != OptionKind::Whole && info.kind != OptionKind::Number && info.kind != OptionKind::Size)
        return "";
    // With no upper bound, a least of 0 adds nothing to the help, while a least of 1 adds "; 1 or
    // more".
    if (!std::isfinite(info.greatest)) return info.least == 0 ? "" : "; " + Plain(info.least) + " or more";
    return "; " + Plain(info.least) + " to " + Plain(info.greatest) +
           (info.kind == OptionKind::Size ? " each" : "");
}

std::string OptionLines(unsigned command) {
    std::string text = std::string(CommandName(command)) + " options:\n";
    for (const OptionInfo& info : CommandLineOptions()) {
        if ((info.commands & command) == 0) continue;
        // At least two spaces separate an option from its help. "  --level N" is 11 characters and
        // gets 11 spaces; at 20 characters the help still fits beside it, at 21 it goes below.
        std::string left = "  " + Usage(info);
        // A long placeholder takes the line; its help goes under it.
        left += left.size() + 2 <= kHelpColumn ? std::string(kHelpColumn - left.size(), ' ')
                                               : "\n" + std::string(kHelpColumn, ' ');
        text += left + info.help + Range(info) + "\n";
    }
    return text;
}

}  // namespace

// The seven spaces before each "sudsy" line the commands up under the first usage line, and their
// length also sets the indent of wrapped lines.
std::string UsageText() {
    std::string text = "usage: sudsy [--help] [--version]\n";
    text += UsageLine("       sudsy play", kPlayCommand);
    text += UsageLine("       sudsy shot", kShotCommand);
    text += UsageLine("       sudsy soap", kSoapCommand);
    text +=
        "\n"
        "Sudsy: hold to lower the knife, cut the soap, mind the walls.\n"
        "\n"
        "commands:\n"
        "  (none)              open the game window\n"
        "  play --headless     run the game without a window, with a fixed frame (1/60 s unless --fps)\n"
        "  shot                play level N to game time T and write that frame as a PNG (no display "
        "needed)\n"
        "\n";
    // These lists come from the option table and follow it by themselves. The commands, window
    // keys and exit codes around them are plain text and must be changed by hand.
    text += OptionLines(kPlayCommand) + "\n";
    text += OptionLines(kShotCommand) + "\n";
    text += OptionLines(kSoapCommand) + "\n";
    text +=
        "window: the left mouse button or Space is the finger, M turns the sound off and on, Esc quits.\n"
        "\n"
        "options:\n"
        "  --help              show this help and exit\n"
        "  --version           print the version and exit\n"
        "\n"
        "exit codes: 0 done; 1 content refused (or no display or GL context); 2 a mistake on the command\n"
        "line, an input script that cannot be read or a picture that cannot be written.\n";
    return text;
}
