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
    EXPECT_EQ(ReadContentJsonShared("a.json"), first);

    content.Write("a.json", R"({"n": 22})");  // another size
    const auto second = ReadContentJsonShared("a.json");
    EXPECT_NE(second, first);
    EXPECT_EQ((*second)["n"], 22);

    // Same size, newer time.
    content.Write("a.json", R"({"n": 33})");
    std::filesystem::last_write_time(
        content.root() / "a.json",
        std::filesystem::last_write_time(content.root() / "a.json") + std::chrono::seconds(1));
    EXPECT_EQ((*ReadContentJsonShared("a.json"))["n"], 33);
}

TEST(JsonFileTest, KeptDocumentsStillAnswerToTighterLimitsAndRefusalsAreNotKept) {
    testing::ContentFolder content;
    content.Write("deep.json", R"({"a": {"b": {"c": 1}}})");
    ASSERT_NE(ReadContentJsonShared("deep.json"), nullptr);
    ContentRoot::Limits().maxDepth = 2;
    EXPECT_THROW(ReadContentJsonShared("deep.json"), ContentError);

    ContentRoot::Limits().maxDepth = 64;
    content.Write("bad.json", "{");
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

}  // namespace
}  // namespace engine
