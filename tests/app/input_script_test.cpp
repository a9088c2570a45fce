/*
 * Checks how a script of timed presses and releases is parsed from text and loaded from disk. Some
 * tests hand text straight to ParseInputScript; the others write files into a scratch folder and
 * pass their paths to LoadInputScript. Both calls give a result that tests false on failure and
 * put the reason in the caller's error string.
 */
#include "app/input_script.h"

#include <sys/stat.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "tests/support/scratch_dir.h"

namespace {

TEST(InputScriptTest, ReadsTimesActionsAndPositions) {
    std::string error;
    // Four lines give two events: the comment line and the blank line add none, and the note after
    // the second event is dropped.
    const auto events = ParseInputScript("# a run\n0.5 down\n\n3.25 up 540 960  # lift\n", error);
    ASSERT_TRUE(events) << error;
    ASSERT_EQ(events->size(), 2u);
    EXPECT_DOUBLE_EQ((*events)[0].time, 0.5);
    EXPECT_TRUE((*events)[0].down);
    EXPECT_FALSE((*events)[0].position);
    EXPECT_FALSE((*events)[1].down);
    EXPECT_EQ((*events)[1].position, glm::vec2(540, 960));
}

TEST(InputScriptTest, ABadLineSaysWhichAndWhy) {
    struct Case {
        const char* text;
        const char* message;
    };
    // The first row puts a good line before the bad one: lines count from 1, and one bad line
    // refuses the whole text.
    const Case cases[] = {
        {"0.5 down\nsoon down\n", "line 2: 'soon' is not a time"},
        {"-1 down\n", "line 1: '-1' is not a time"},
        {"1 press\n", "line 1: the action must be 'down' or 'up'"},
        {"1 up 3\n", "line 1: a position needs both X and Y"},
        {"1 up 3 4 5\n", "line 1: unexpected '5'"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseInputScript(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

TEST(InputScriptTest, OnlyARegularFileUpToTheCapIsRead) {
    engine::testing::ScratchDir scratch;
    const auto good = scratch.Write("hold.txt", "0.5 down\n2 up\n");
    const auto folder = scratch.path() / "folder";
    std::filesystem::create_directory(folder);
    const auto pipe = scratch.path() / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // Past the cap by a byte, without writing it: the size alone refuses it.
    const auto huge = scratch.Write("huge.txt", "");
    // The huge row below spells the cap out as 4194304, so changing the constant means changing
    // that text too.
    std::filesystem::resize_file(huge, kMaxInputScriptBytes + 1);
    struct Case {
        std::filesystem::path file;
        const char* message;  // empty: read
    };
    const Case cases[] = {
        {good, ""},
        {folder, "is not a regular file"},
        {pipe, "is not a regular file"},         // would block for ever if opened for reading
        {"/dev/zero", "is not a regular file"},  // would never end
        {huge, "larger than the limit of 4194304 bytes"},
        {scratch.path() / "missing.txt", "cannot be opened"},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto events = LoadInputScript(c.file.string(), error);
        if (*c.message == '\0') {
            ASSERT_TRUE(events) << error;
            EXPECT_EQ(events->size(), 2u);
            continue;
        }
        EXPECT_FALSE(events) << c.file;
        // rfind from position 0 can match only at the start, so the message must open with the
        // path, a colon and a space.
        EXPECT_EQ(error.rfind(c.file.string() + ": ", 0), 0u) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

TEST(InputScriptTest, AnErrorIsOneLineWhateverTheNameOrTheLineHolds) {
    engine::testing::ScratchDir scratch;
    // The line feed sits in the file's name and the escape byte in its text, so both ways into the
    // message are covered.
    const auto odd = scratch.Write("a\nerror: b.txt", "1\x1b[2J down\n");
    std::string error;
    EXPECT_FALSE(LoadInputScript(odd.string(), error));
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    EXPECT_EQ(error.find('\x1b'), std::string::npos) << error;
    EXPECT_NE(error.find("a\\nerror: b.txt: line 1: '1\\x1b[2J' is not a time"), std::string::npos) << error;
}

}  // namespace
