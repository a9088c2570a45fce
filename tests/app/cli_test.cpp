/*
 * Checks how command lines are read: argument lists go in, and either a filled CommandLine or an
 * error text comes out. Most tests go through Parse, and those on mistakes and limits run a table
 * of cases through one loop. Two tests walk the option table instead and demand that the help text
 * and docs/cli.md name each option under each command that takes it. The last one runs the same
 * lines through the quick reader, the general reader and the entry point that joins them, and
 * compares the results. The tests share no state and can run in any order.
 */
#include "app/cli.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

// Expects exactly one command bit: anything other than play or shot, a combined mask included,
// comes out as "soap".
const char* CommandOf(unsigned bit) {
    return bit == kPlayCommand ? "play" : bit == kShotCommand ? "shot" : "soap";
}

// The options a command takes, each once, in declaration order.
std::vector<const OptionInfo*> OptionsOf(unsigned command) {
    // The pointers lead into the table that CommandLineOptions() hands out, so they are good only
    // as long as that table lives.
    std::vector<const OptionInfo*> options;
    // `commands` is a mask, so an option that several commands share is returned for each of them.
    for (const OptionInfo& info : CommandLineOptions())
        if (info.commands & command) options.push_back(&info);
    return options;
}

// Whether `text` names the option as written in docs and help: "--seed" in "--seed N" or "`--seed`",
// not inside "--seeds".
bool Names(const std::string& text, const std::string& name) {
    // A hit that turns out to be part of a longer name does not end the search. In "--seeds --seed
    // N" the hit at 0 is followed by 's', so the search resumes at 1 and finds the real one.
    for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
        const size_t end = at + name.size();
        // What may follow a name: a blank before its value, the closing backtick in the document,
        // the bracket around an optional part of the usage, or the end of the line or text.
        if (end == text.size() || text[end] == ' ' || text[end] == '`' || text[end] == ']' ||
            text[end] == '\n')
            return true;
    }
    return false;
}

// Takes the list by value so that tests can write it in braces. Without `error` the message is
// dropped, which suits the lines expected to be accepted.
std::optional<CommandLine> Parse(std::vector<std::string> args, std::string* error = nullptr) {
    std::string ignored;
    return ParseCommandLine(args, error ? *error : ignored);
}

TEST(CommandLineTest, ReadsThePlayOptions) {
    // The numbers are chosen to differ from the defaults checked further down, so a value that was
    // not stored would show.
    const auto line = Parse({"play", "--headless", "--scene", "a.json", "--seconds", "2.5", "--seed", "7",
                             "--prefs", "p.json", "--content", "dir"});
    ASSERT_TRUE(line);
    EXPECT_EQ(line->command, CommandLine::Command::Play);
    EXPECT_TRUE(line->play.headless);
    EXPECT_EQ(line->play.scene, "a.json");
    EXPECT_DOUBLE_EQ(line->play.seconds, 2.5);
    EXPECT_EQ(line->play.seed, 7u);
    EXPECT_EQ(line->play.prefs, "p.json");
    EXPECT_EQ(line->play.content, "dir");
    // A second line is needed because --level and --scene exclude each other.
    const auto more = Parse({"play", "--headless", "--level", "3", "--flow", "templates", "--autoplay",
                             "--runs", "8", "--trace", "-", "--fps", "15"});
    ASSERT_TRUE(more);
    EXPECT_EQ(more->play.level, 3);
    EXPECT_EQ(more->play.flow, "templates");
    EXPECT_TRUE(more->play.autoplay);
    EXPECT_EQ(more->play.runs, 8);
    EXPECT_EQ(more->play.trace, "-");
    EXPECT_EQ(more->play.fps, 15);
    // Back to the first line, which gave neither --fps nor --skill: these two are the defaults.
    EXPECT_EQ(line->play.fps, 60);
    EXPECT_EQ(line->play.skill, "perfect");
    for (const char* skill : {"casual", "good", "perfect"})
        EXPECT_EQ(Parse({"play", "--headless", "--autoplay", "--skill", skill})->play.skill, skill);
    // No arguments at all is a valid line and opens the window.
    EXPECT_EQ(Parse({})->command, CommandLine::Command::Window);
    EXPECT_EQ(Parse({"--version"})->command, CommandLine::Command::Version);
    // Help wins over the rule that play needs --headless; without --help this line would be
    // refused.
    EXPECT_EQ(Parse({"play", "--help"})->command, CommandLine::Command::Help);
}

TEST(CommandLineTest, ReadsTheShotOptions) {
    // The size is one argument that fills two fields: "540x960" gives width 540 and height 960.
    const auto line = Parse({"shot", "--level", "5", "--autoplay", "--at", "16.5", "--out", "f.png", "--size",
                             "540x960", "--seed", "3"});
    ASSERT_TRUE(line);
    EXPECT_EQ(line->command, CommandLine::Command::Shot);
    EXPECT_EQ(line->play.level, 5);
    EXPECT_TRUE(line->play.autoplay);
    EXPECT_DOUBLE_EQ(line->shot.at, 16.5);
    EXPECT_EQ(line->shot.out, "f.png");
    EXPECT_EQ(line->shot.width, 540);
    EXPECT_EQ(line->shot.height, 960);
    EXPECT_EQ(line->play.seed, 3u);
    // Gives only what is required plus --input, which could not join the line above because of its
    // --autoplay. Level, seed and size then show their defaults; the seed is a fixed 1, so shots
    // can be repeated.
    const auto plain = Parse({"shot", "--out", "a.png", "--input", "hold.txt"});
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->play.level, 1);
    EXPECT_EQ(plain->play.seed, 1u);
    EXPECT_EQ(plain->play.input, "hold.txt");
    EXPECT_EQ(plain->shot.width, 720);
    EXPECT_EQ(plain->shot.height, 1280);
}

TEST(CommandLineTest, ReadsTheSoapCommand) {
    // A lone "-" is taken as the value of --out, not mistaken for an option.
    const auto line = Parse({"soap", "--out", "-"});
    ASSERT_TRUE(line);
    EXPECT_EQ(line->command, CommandLine::Command::Soap);
    EXPECT_EQ(line->soapOut, "-");
    // Help is answered even though the required --out is missing.
    EXPECT_EQ(Parse({"soap", "--help"})->command, CommandLine::Command::Help);
}

// Each line breaks one rule, and the message has to name the option or say what to add. Only a
// part of the message is compared, so the wording around it may change.
TEST(CommandLineTest, MistakesSayHowToFixThem) {
    struct Case {
        std::vector<std::string> args;
        // A piece to be found anywhere in the error.
        const char* message;
    };
    const Case cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"play", "--headless", "--seconds"}, "--seconds needs a value"},
        {{"play", "--headless", "--seconds", "-1"}, "--seconds takes a number"},
        {{"play", "--headless", "--seconds", "2x"}, "--seconds takes a number"},
        {{"play", "--headless", "--seed", "-3"}, "--seed takes a whole number"},
        {{"play", "--headless", "--frobnicate"}, "unknown play option"},
        {{"play"}, "add --headless"},
        {{"play", "--headless", "--flow", "other"}, "--flow takes 'scenes' or 'templates'"},
        {{"play", "--headless", "--runs", "0"}, "--runs takes a whole number from 1"},
        {{"play", "--headless", "--fps", "0"},
         "--fps takes a whole number of frames per second from 1 to 1000"},
        {{"play", "--headless", "--fps", "2.5"}, "--fps takes a whole number"},
        {{"play", "--headless", "--fps", "1001"}, "--fps takes a whole number"},
        {{"play", "--headless", "--autoplay", "--input", "x"}, "give one of them"},
        {{"play", "--headless", "--level", "2", "--scene", "x"}, "give one of them"},
        {{"shot", "--level", "1"}, "needs --out"},
        {{"shot", "--out", "a.png", "--size", "720"}, "--size takes WIDTHxHEIGHT"},
        {{"shot", "--out", "a.png", "--size", "8x8"}, "--size takes WIDTHxHEIGHT"},
        {{"shot", "--out", "a.png", "--at", "-2"}, "--at takes a game time"},
        {{"shot", "--out", "a.png", "--level", "0"}, "--level takes a whole number from 1"},
        {{"shot", "--out", "a.png", "--autoplay", "--input", "x"}, "give one of them"},
        {{"shot", "--out", "a.png", "--zoom", "2"}, "unknown shot option"},
        {{"shot", "--out"}, "--out needs a value"},
        {{"play", "--headless", "--autoplay", "--skill", "pro"},
         "--skill takes 'perfect', 'good' or 'casual'"},
        {{"play", "--headless", "--skill"}, "--skill needs a value"},
        {{"soap"}, "needs --out FILE"},
        {{"soap", "--out"}, "--out needs a value"},
        {{"soap", "--out", "a.json", "--shape", "bar"}, "unknown soap option"},
    };
    for (const Case& c : cases) {
        std::string error;
        // The message stands in for a case number when a line is accepted by mistake.
        EXPECT_FALSE(Parse(c.args, &error)) << c.message;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

// Stricter than the test above: here the error has to begin with the message, so the option's name
// comes first.
TEST(CommandLineTest, NumbersAreReadStrictlyOrRefusedNamingTheOption) {
    struct Case {
        std::vector<std::string> args;
        const char* message;  // empty: accepted
    };
    // The shortest play line that is accepted, so that whatever a case adds is the only reason for
    // a refusal.
    const std::vector<std::string> play = {"play", "--headless"};
    // `base` is a copy, so extending it leaves `play` as it was for the next case.
    const auto with = [](std::vector<std::string> base, std::vector<std::string> more) {
        base.insert(base.end(), more.begin(), more.end());
        return base;
    };
    // The pairs mark the edges. Seeds go up to 18446744073709551615, the largest 64-bit number,
    // and one more is refused. Without --seconds, 4166 runs are accepted and 4167 are not; with
    // --seconds 7 even 149131 runs pass, because the length of the run is then given.
    const Case cases[] = {
        // Not decimal, not finite, or past the range: a run of 0 frames or an overflowing frame count.
        {with(play, {"--seconds", "inf"}),
         "--seconds takes a number of seconds from 0 to 1000000 (got 'inf')"},
        {with(play, {"--seconds", "nan"}), "--seconds takes a number of seconds"},
        {with(play, {"--seconds", "0x10"}), "--seconds takes a number of seconds"},
        {with(play, {"--seconds", "1e300"}), "--seconds takes a number of seconds"},
        {with(play, {"--seconds", "1e400"}), "--seconds takes a number of seconds"},
        {with(play, {"--seconds", "3.6e7"}), "--seconds takes a number of seconds"},
        {with(play, {"--seconds", " 2"}), "--seconds takes a number of seconds"},
        {with(play, {"--seconds", "2 "}), "--seconds takes a number of seconds"},
        {with(play, {"--seconds", "1e"}), "--seconds takes a number of seconds"},
        {with(play, {"--seconds", "."}), "--seconds takes a number of seconds"},
        {with(play, {"--seconds", ""}), "--seconds takes a number of seconds"},
        {with(play, {"--seconds", "-0.5"}), "--seconds takes a number of seconds"},
        {with(play, {"--runs", "1.5"}), "--runs takes a whole number from 1 to 1000000"},
        {with(play, {"--runs", "+3"}), "--runs takes a whole number"},
        {with(play, {"--level", "1000001"}), "--level takes a whole number from 1 to 1000000"},
        {with(play, {"--seed", "0x10"}), "--seed takes a whole number, 0 or more"},
        {with(play, {"--seed", "18446744073709551616"}), "--seed takes a whole number, 0 or more"},
        // Each level may take the per-level cap: their product is a run length too.
        {with(play, {"--runs", "149131"}), "--runs 149131 may run"},
        {with(play, {"--runs", "4167"}), "--runs 4167 may run"},
        {{"shot", "--out", "a.png", "--at", "nan"}, "--at takes a game time in seconds from 0 to 3600"},
        {{"shot", "--out", "a.png", "--at", "3600.5"}, "--at takes a game time in seconds"},
        {{"shot", "--out", "a.png", "--size", "0x10x20"}, "--size takes WIDTHxHEIGHT"},
        {{"shot", "--out", "a.png", "--size", "720x1280x"}, "--size takes WIDTHxHEIGHT"},
        {{"shot", "--out", "a.png", "--size", "720x+1280"}, "--size takes WIDTHxHEIGHT"},
        // The edges and the forms a person writes are taken.
        {with(play, {"--seconds", "0"}), ""},
        {with(play, {"--seconds", "1000000"}), ""},
        {with(play, {"--seconds", ".5"}), ""},
        {with(play, {"--seconds", "5."}), ""},
        {with(play, {"--seconds", "2.5e1"}), ""},
        {with(play, {"--seconds", "7", "--runs", "149131"}), ""},
        {with(play, {"--runs", "4166"}), ""},
        {with(play, {"--seed", "18446744073709551615"}), ""},
        {{"shot", "--out", "a.png", "--at", "3600", "--size", "16x8192"}, ""},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto line = Parse(c.args, &error);
        // The last word is the value under test in most cases, and the list is never empty here.
        const std::string shown = c.args.back();
        // An empty message marks a line that must be accepted; there is no error to compare, so
        // the round ends here.
        if (*c.message == '\0') {
            EXPECT_TRUE(line) << shown << ": " << error;
            continue;
        }
        EXPECT_FALSE(line) << shown;
        // rfind with position 0 looks only at the start of the text, so this reads "begins with".
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
    }
    // The table only shows that a form is accepted; these lines check that it is also read as the
    // right number.
    EXPECT_DOUBLE_EQ(Parse(with(play, {"--seconds", "2.5e1"}))->play.seconds, 25.0);
    EXPECT_DOUBLE_EQ(Parse(with(play, {"--seconds", ".5"}))->play.seconds, 0.5);
    // This number has no exact double, so a seed read by way of floating point would come out
    // changed.
    EXPECT_EQ(Parse(with(play, {"--seed", "18446744073709551615"}))->play.seed, 18446744073709551615ull);
}

TEST(CommandLineTest, AValueIsTakenInEitherFormAndTheLastOneCounts) {
    // "--seconds=3" and "--runs 2" are the two forms. The second --runs replaces the first and is
    // no mistake.
    const auto line = Parse({"play", "--headless", "--seconds=3", "--runs", "2", "--runs", "5"});
    ASSERT_TRUE(line);
    EXPECT_DOUBLE_EQ(line->play.seconds, 3.0);
    EXPECT_EQ(line->play.runs, 5);
    std::string error;
    // After the command a bare word is not a second command: it is reported as an unknown option
    // of the first.
    EXPECT_FALSE(Parse({"play", "--headless", "play"}, &error)) << "one command per line";
    EXPECT_NE(error.find("unknown play option 'play'"), std::string::npos) << error;
}

// The errors quote what was typed, so a line break or an escape sequence in a value could split
// the message or upset the terminal. Such characters have to be written out instead.
TEST(CommandLineTest, AnErrorIsOneLineWhateverTheValueHolds) {
    // The length 6 keeps the zero byte and "junk" in the string; without it the value would end at
    // "1", which is a valid number of seconds. The other lines carry line breaks or an escape
    // character, in values as well as in option names.
    const std::vector<std::vector<std::string>> lines = {
        {"play", "--headless", "--flow", "a\nerror: b"},
        {"play", "--headless", "--seconds", std::string("1\0junk", 6)},
        {"play", "--headless", "--bogus\r\n"},
        {"--bogus\x1b[2J"},
        {"shot", "--out", "a.png", "--size", "2\n2"},
    };
    for (const auto& args : lines) {
        std::string error;
        EXPECT_FALSE(Parse(args, &error));
        // An empty text would pass the loop below without a single check.
        ASSERT_FALSE(error.empty());
        // The cast matters where char is signed: the bytes of a UTF-8 letter would be negative and
        // count as control characters.
        for (const char c : error)
            EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20) << error;
    }
    // Shows the form of the escape: the line break comes back as two characters, a backslash and
    // an n.
    std::string error;
    Parse({"play", "--headless", "--flow", "a\nb"}, &error);
    EXPECT_NE(error.find("(got 'a\\nb')"), std::string::npos) << error;
}

// The help has two places for each command, a usage line and a list of options, and an option
// added to the table has to appear in both.
TEST(CommandLineTest, TheHelpShowsEveryOptionInItsCommandsUsageAndList) {
    const std::string help = UsageText();
    for (const unsigned command : {kPlayCommand, kShotCommand, kSoapCommand}) {
        const std::string lead = std::string("sudsy ") + CommandOf(command);
        // Takes the first "sudsy play" in the text, so the usage has to come before any other
        // mention of the command.
        const size_t usage = help.find(lead);
        ASSERT_NE(usage, std::string::npos) << lead;
        // The usage runs on over indented lines, up to the next command's line or the blank line.
        const size_t usageEnd = std::min(help.find("\n\n", usage), help.find("sudsy ", usage + lead.size()));
        // An end that was not found is npos, the largest value, so the minimum picks the other
        // one. For the last command no further "sudsy " need follow, and the blank line ends the
        // usage.
        const std::string usageText = help.substr(usage, usageEnd - usage);
        const std::string listTitle = std::string(CommandOf(command)) + " options:\n";
        const size_t list = help.find(listTitle);
        ASSERT_NE(list, std::string::npos) << listTitle;
        // The list ends at the next blank line. If it closes the text, npos less `list` is still
        // more than what is left, and substr stops at the end.
        const std::string listText = help.substr(list, help.find("\n\n", list) - list);
        for (const OptionInfo* info : OptionsOf(command)) {
            EXPECT_TRUE(Names(usageText, info->name)) << info->name << " missing from: " << usageText;
            EXPECT_TRUE(Names(listText, info->name)) << info->name << " missing from: " << listText;
        }
    }
}

TEST(CommandLineTest, EveryOptionHasItsLineInTheCommandLineDocument) {
    // The document lies outside the test data, so the path climbs from there to the root of the
    // project.
    std::ifstream file(SUDSY_TEST_DATA_DIR "/../../docs/cli.md");
    ASSERT_TRUE(file) << "docs/cli.md";
    std::stringstream text;
    text << file.rdbuf();
    const std::string doc = text.str();
    for (const unsigned command : {kPlayCommand, kShotCommand, kSoapCommand}) {
        // The backtick is left open on purpose: the heading may go on with arguments after the
        // command's name.
        const std::string heading = std::string("## `sudsy ") + CommandOf(command);
        const size_t section = doc.find(heading);
        ASSERT_NE(section, std::string::npos) << heading;
        // A section runs up to the next heading of the same level, or to the end of the document
        // for the last one. Deeper headings stay inside it, as "\n## " does not match "###".
        const std::string body = doc.substr(section, doc.find("\n## ", section + 1) - section);
        // The name must follow a backtick, so a mention in running text without one does not count
        // as the option's line.
        for (const OptionInfo* info : OptionsOf(command))
            EXPECT_TRUE(Names(body, std::string("`") + info->name))
                << "docs/cli.md's section " << heading << "` has no line for " << info->name;
    }
}

// The quick reader takes the common lines and gives exactly what the general reader gives for them,
// mistakes included; everything doubtful it leaves to the general reader.
TEST(CommandLineTest, TheQuickReaderAgreesWithTheGeneralOneOrLeavesTheLineToIt) {
    // A line together with which of the two readers is expected to deal with it.
    struct Case {
        std::vector<std::string> args;
        // True also for lines refused with an error: what counts is that the quick reader settles
        // the line, not that it accepts it.
        bool quick;  // read by the quick reader
    };
    const std::vector<std::string> play = {"play", "--headless"};
    // Copies `play` and extends the copy, so the cases do not affect one another.
    const auto with = [&](std::vector<std::string> more) {
        std::vector<std::string> args = play;
        args.insert(args.end(), more.begin(), more.end());
        return args;
    };
    // The border is drawn by the shape of a line, not by whether it is right. "--seconds x" is
    // settled quickly, as a mistake, while "--seconds -1" is left over because its value looks
    // like an option. A lone "-" is still quick, as with --trace. A value that is empty or equals
    // a command's name, as in "--scene shot", is left over too, although it may be valid.
    const Case cases[] = {
        {{}, true},
        {with({"--level", "7", "--autoplay", "--runs", "1", "--seed", "1", "--prefs", "p.json", "--content",
               "c", "--seconds", "0.1"}),
         true},
        {with({"--seconds=3", "--runs", "2", "--runs", "5", "--headless"}), true},
        {with({"--flow", "templates", "--trace", "-", "--fps", "15", "--autoplay", "--skill", "good"}), true},
        {with({"--scene", "a b=c \"d\".json", "--input", "x=y"}), true},
        {with({"--seed", "18446744073709551615"}), true},
        {{"shot", "--out", "a.png", "--size", "540x960", "--level", "5", "--autoplay", "--at", "16.5"}, true},
        {{"soap", "--out", "soap.json"}, true},
        // Mistakes in values and combinations: the same message either way.
        {with({"--flow", "a\nb"}), true},
        {with({"--seconds", "1e400"}), true},
        {with({"--seconds", "2", "--seconds", "x"}), true},
        {with({"--autoplay", "--input", "x"}), true},
        {with({"--runs", "149131"}), true},
        {{"play"}, true},
        {{"shot", "--level", "1"}, true},
        {{"shot", "--out", "a.png", "--size", "720"}, true},
        {{"soap"}, true},
        // Left to the general reader.
        {{"--help"}, false},
        {{"--version"}, false},
        {{"play", "--help"}, false},
        {with({"--version"}), false},
        {{"--bogus"}, false},
        {{"window"}, false},
        {with({"--frobnicate"}), false},
        {with({"play"}), false},
        {with({"stray"}), false},
        {with({"-h"}), false},
        {with({"--"}), false},
        {with({"--seconds"}), false},
        {with({"--seconds", "-1"}), false},
        {with({"--seconds="}), false},
        {with({"--seconds", ""}), false},
        {with({"--scene", "--autoplay"}), false},
        {with({"--scene", "shot"}), false},
        {with({"--headless=1"}), false},
        {with({"--out", "a.png"}), false},
        {with({std::string("--seconds\0x", 11), "1"}), false},
        {{"shot", "--out", "a.png", "--zoom", "2"}, false},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const std::string& word : c.args)
            shown += " " + word;
        // Puts the whole line into each failure below, since the checks themselves do not say
        // which case they belong to.
        SCOPED_TRACE(shown);
        std::optional<CommandLine> quick;
        std::string quickError;
        // Stops at the first line that goes to the wrong reader, as the comparisons below rest on
        // `quick` being right.
        ASSERT_EQ(ParseCommonCommandLine(c.args, quick, quickError), c.quick);
        std::string error;
        // The general reader sets the standard: it reads each line, including those the quick one
        // has settled.
        const std::optional<CommandLine> general = ParseCommandLineInFull(c.args, error);
        std::string viaBoth;
        // The entry point has to give the general reader's result and message whichever reader
        // took the line, so the shortcut cannot be noticed from outside.
        EXPECT_EQ(Parse(c.args, &viaBoth), general);
        EXPECT_EQ(viaBoth, error);
        // When the quick reader declines a line, nothing is asked of what it left in `quick` and
        // `quickError`.
        if (!c.quick) continue;
        // Comes before the full comparison so that a failure tells whether the readers disagree on
        // accepting the line or only on a value in it.
        EXPECT_EQ(quick.has_value(), general.has_value()) << error;
        EXPECT_TRUE(quick == general);
        // Covers accepted lines too: a reader that leaves a message behind on success would be
        // found here.
        EXPECT_EQ(quickError, error);
    }
}

}  // namespace
