/*
 * Writes small JSON files into a scratch content folder and reads them back through the plain and
 * the shared reader. The shared reader is checked for when it hands out the document it kept and
 * when it reads again, the plain one for agreeing with the full parser and for errors that say
 * where the trouble lies.
 */
#include "platform/content/json_file.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "platform/content/content_error.h"
#include "platform/content/content_root.h"
#include "tests/support/scratch_dir.h"

namespace engine {
namespace {

TEST(JsonFileTest, ASharedDocumentIsReadOnceUntilTheFileChanges) {
    testing::ContentFolder content;
    content.Write("a.json", R"({"n": 1})");
    const auto first = ReadContentJsonShared("a.json");
    // Compares the shared pointers, not the contents: an equal pointer shows that the kept
    // document was returned.
    EXPECT_EQ(ReadContentJsonShared("a.json"), first);

    content.Write("a.json", R"({"n": 22})");  // another size
    const auto second = ReadContentJsonShared("a.json");
    EXPECT_NE(second, first);
    EXPECT_EQ((*second)["n"], 22);

    // Same size, newer time.
    content.Write("a.json", R"({"n": 33})");
    // The text is as long as the one before, so size cannot reveal the change. Pushing the time a
    // full second on makes it visible even where file times are coarse.
    std::filesystem::last_write_time(
        content.root() / "a.json",
        std::filesystem::last_write_time(content.root() / "a.json") + std::chrono::seconds(1));
    EXPECT_EQ((*ReadContentJsonShared("a.json"))["n"], 33);
}

TEST(JsonFileTest, KeptDocumentsStillAnswerToTighterLimitsAndRefusalsAreNotKept) {
    testing::ContentFolder content;
    content.Write("deep.json", R"({"a": {"b": {"c": 1}}})");
    ASSERT_NE(ReadContentJsonShared("deep.json"), nullptr);
    // Lowered after the document was read and kept: its three nested objects passed before and are
    // now one level too deep. The change is made in place on the shared limits, so it lasts until
    // 64 is set below.
    ContentRoot::Limits().maxDepth = 2;
    EXPECT_THROW(ReadContentJsonShared("deep.json"), ContentError);

    ContentRoot::Limits().maxDepth = 64;
    content.Write("bad.json", "{");
    // The refusal must leave nothing behind, or the mended file would still fail on the next read.
    EXPECT_THROW(ReadContentJsonShared("bad.json"), ContentError);
    content.Write("bad.json", "{}");
    EXPECT_EQ(*ReadContentJsonShared("bad.json"), Json::object());
}

TEST(JsonFileTest, WhatTheQuickReaderLeavesTheFullParserReads) {
    testing::ContentFolder content;
    content.Write("escaped.json", R"({"name": "caf\u00e9", "big": 1e300})");
    EXPECT_EQ(ReadContentJson("escaped.json")["name"], "caf\xc3\xa9");
    content.Write("broken.json", "{\n  \"a\": [1, 2,]\n}");
    try {
        ReadContentJson("broken.json");
        ADD_FAILURE() << "a trailing comma was taken";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("malformed JSON: parse error at line 2"), std::string::npos)
            << e.what();
    }
}

TEST(JsonFileTest, ANumberNoDoubleHoldsIsRefusedWhereItSits) {
    // 400 digits are far past the 309 of the largest double. The message shows the first 24 and
    // the total length.
    const std::string digits(400, '9');
    const struct {
        std::string text;
        std::string pointer;
        // Left empty where a syntax error is expected instead of a range error; the check below
        // branches on it.
        std::string shown;
    } cases[] = {
        {"1e309", "/", "1e309"},
        {R"({"speed": -1e309})", "/speed", "-1e309"},
        {R"({"objects": [{"transform": {"position": [0, 1E+999, 0]}}]})", "/objects/0/transform/position/1",
         "1E+999"},
        {R"({"a/b~c": [[], {"n": [1, 2, 1.5e308e]}]})", "", ""},  // bad syntax stays a syntax error
        {R"({"a/b~c": [[], [1, 2, 2e308]]})", "/a~1b~0c/1/2", "2e308"},
        {R"({"n": )" + digits + "}", "/n", std::string(24, '9') + "... (400 characters)"},
    };
    testing::ContentFolder content;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 60));
        content.Write("n.json", c.text);
        try {
            ReadContentJson("n.json");
            ADD_FAILURE() << "read without complaint";
        } catch (const ContentError& e) {
            EXPECT_EQ(e.file(), "n.json");
            EXPECT_EQ(e.pointer(), c.pointer);
            // Searching backwards from position 0 can match only at the start, so this tests for a
            // prefix.
            if (c.shown.empty())
                EXPECT_EQ(e.message().rfind("malformed JSON: parse error", 0), 0u) << e.message();
            else
                EXPECT_EQ(
                    e.message(),
                    "expected a number a double can hold (at most about 1.8e308 either way), got " + c.shown);
        }
    }
}

TEST(JsonFileTest, DocumentsReadAsTheParserReadsThemKeysInFileOrder) {
    const std::string text =
        R"({"z": 1, "a": [true, null, -2, 18446744073709551615, 1.5e308, 1e-400, "s\u00e9"],)"
        R"( "m": {"k": {}, "l": [], "k2": [[1], {"x": 0}]}, "z": 2, "": 0})";
    testing::ContentFolder content;
    content.Write("doc.json", text);
    const Json read = ReadContentJson("doc.json");
    EXPECT_EQ(read, Json::parse(text));
    EXPECT_EQ(read.dump(), Json::parse(text).dump());  // the same keys in the same order
}

}  // namespace
}  // namespace engine
