#include "app/cli.h"

#include <gtest/gtest.h>

namespace {

std::optional<CommandLine> Parse(std::vector<std::string> args, std::string* error = nullptr) {
    std::string ignored;
    return ParseCommandLine(args, error ? *error : ignored);
}

TEST(CommandLineTest, ReadsThePlayOptions) {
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
    const auto more = Parse({"play", "--headless", "--level", "3", "--flow", "templates", "--autoplay",
                             "--runs", "8", "--trace", "-"});
    ASSERT_TRUE(more);
    EXPECT_EQ(more->play.level, 3);
    EXPECT_EQ(more->play.flow, "templates");
    EXPECT_TRUE(more->play.autoplay);
    EXPECT_EQ(more->play.runs, 8);
    EXPECT_EQ(more->play.trace, "-");
    EXPECT_EQ(Parse({})->command, CommandLine::Command::Window);
    EXPECT_EQ(Parse({"--version"})->command, CommandLine::Command::Version);
    EXPECT_EQ(Parse({"play", "--help"})->command, CommandLine::Command::Help);
}

TEST(CommandLineTest, MistakesSayHowToFixThem) {
    struct Case {
        std::vector<std::string> args;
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
        {{"play", "--headless", "--autoplay", "--input", "x"}, "give one of them"},
        {{"play", "--headless", "--level", "2", "--scene", "x"}, "give one of them"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Parse(c.args, &error)) << c.message;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

}  // namespace
