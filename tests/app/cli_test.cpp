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
                             "--runs", "8", "--trace", "-", "--fps", "15"});
    ASSERT_TRUE(more);
    EXPECT_EQ(more->play.level, 3);
    EXPECT_EQ(more->play.flow, "templates");
    EXPECT_TRUE(more->play.autoplay);
    EXPECT_EQ(more->play.runs, 8);
    EXPECT_EQ(more->play.trace, "-");
    EXPECT_EQ(more->play.fps, 15);
    EXPECT_EQ(line->play.fps, 60);
    EXPECT_EQ(line->play.skill, "perfect");
    for (const char* skill : {"casual", "good", "perfect"})
        EXPECT_EQ(Parse({"play", "--headless", "--autoplay", "--skill", skill})->play.skill, skill);
    EXPECT_EQ(Parse({})->command, CommandLine::Command::Window);
    EXPECT_EQ(Parse({"--version"})->command, CommandLine::Command::Version);
    EXPECT_EQ(Parse({"play", "--help"})->command, CommandLine::Command::Help);
}

TEST(CommandLineTest, ReadsTheShotOptions) {
    const auto line = Parse({"shot", "--level", "5", "--autoplay", "--at", "16.5", "--out", "f.png", "--size",
                             "540x960", "--seed", "3"});
    ASSERT_TRUE(line);
    EXPECT_EQ(line->command, CommandLine::Command::Shot);
    EXPECT_EQ(line->shot.level, 5);
    EXPECT_TRUE(line->shot.autoplay);
    EXPECT_DOUBLE_EQ(line->shot.at, 16.5);
    EXPECT_EQ(line->shot.out, "f.png");
    EXPECT_EQ(line->shot.width, 540);
    EXPECT_EQ(line->shot.height, 960);
    EXPECT_EQ(line->shot.seed, 3u);
    const auto plain = Parse({"shot", "--out", "a.png", "--input", "hold.txt"});
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->shot.level, 1);
    EXPECT_EQ(plain->shot.input, "hold.txt");
    EXPECT_EQ(plain->shot.width, 720);
    EXPECT_EQ(plain->shot.height, 1280);
}

TEST(CommandLineTest, ReadsTheSoapCommand) {
    const auto line = Parse({"soap", "--out", "-"});
    ASSERT_TRUE(line);
    EXPECT_EQ(line->command, CommandLine::Command::Soap);
    EXPECT_EQ(line->soapOut, "-");
    EXPECT_EQ(Parse({"soap", "--help"})->command, CommandLine::Command::Help);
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
        EXPECT_FALSE(Parse(c.args, &error)) << c.message;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

}  // namespace
