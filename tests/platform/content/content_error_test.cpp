/*
 * Checks that a content error stays on one line even when file names or keys carry control
 * characters. The first test builds a ContentError by hand; the second sends such a key through
 * the scene loader and looks at both the returned error and the captured log.
 */
#include "platform/content/content_error.h"

#include <string>

#include <gtest/gtest.h>

#include "platform/base/log.h"
#include "platform/content/json.h"
#include "platform/content/scene_loader.h"
#include "tests/support/test_world.h"

namespace engine {
namespace {

// The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative and count as
// a control character.
bool OneLine(const std::string& text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) < 0x20) return false;
    return true;
}

TEST(ContentErrorTest, TheLineStaysOneLineWhateverTheFileAndTheValuesHold) {
    // The length 40 is given because a plain C string would end at the NUL after x.
    const ContentError error("levels/a\nerror: b.json", "/objects/0",
                             std::string("unknown key \"x\0y\"; an object takes: name", 40));
    const std::string line = error.what();
    EXPECT_TRUE(OneLine(line)) << line;
    EXPECT_EQ(line, "levels/a\\nerror: b.json: /objects/0: unknown key \"x\\0y\"; an object takes: name");
    EXPECT_EQ(error.file(), "levels/a\nerror: b.json") << "the parts keep what they were given";
}

TEST(ContentErrorTest, ALoaderRefusingAKeyWithControlCharactersLogsOneWholeLine) {
    TestWorld world;
    LogCapture log;
    // A NUL inside the key once cut the line before the reason; a newline split it in two.
    const Json scene = Json::parse(R"({"objects": [{"name": "A", "wh\u0000at\nerror: x": 1}]})");
    const LoadResult loaded = LoadSceneDocument(scene, "odd.json");
    ASSERT_FALSE(loaded.ok());
    EXPECT_TRUE(OneLine(loaded.error)) << loaded.error;
    EXPECT_NE(loaded.error.find("wh\\0at\\nerror: x"), std::string::npos) << loaded.error;
    EXPECT_NE(loaded.error.find("; an object takes:"), std::string::npos)
        << "the reason survives: " << loaded.error;
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(OneLine(log.Lines().back().text));
}

}  // namespace
}  // namespace engine
