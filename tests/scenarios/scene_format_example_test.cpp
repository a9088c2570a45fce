// The complete example of docs/scene-format.md, taken from the document itself, plays through as the
// document says: the level loads from any path, the bot completes it and every piece is cut.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/play.h"
#include "tests/support/scratch_dir.h"

namespace {

// The JSON block that follows the line naming `file` in the document.
std::string ExampleBlock(const std::string& document, const std::string& file) {
    const size_t named = document.find("`" + file + "`:\n");
    if (named == std::string::npos) return {};
    const size_t open = document.find("```json\n", named);
    const size_t close = document.find("\n```", open + 8);
    if (open == std::string::npos || close == std::string::npos) return {};
    return document.substr(open + 8, close - open - 8);
}

TEST(SceneFormatExampleTest, TheDocumentedLevelPlaysToItsEnd) {
    std::ifstream in(std::filesystem::path(SUDSY_SOURCE_DIR) / "docs" / "scene-format.md");
    std::stringstream document;
    document << in.rdbuf();
    const std::string level = ExampleBlock(document.str(), "scenes/my_level.json");
    ASSERT_FALSE(level.empty()) << "the document has no example named scenes/my_level.json";

    engine::testing::ScratchDir scratch;
    const std::filesystem::path file = scratch.Write("my_level.json", level);
    PlayOptions options;
    options.headless = true;
    options.scene = file.string();
    options.autoplay = true;
    options.seed = 1;
    options.prefs = (scratch.path() / "prefs.json").string();
    nlohmann::ordered_json summary;
    ASSERT_EQ(RunHeadlessPlay(options, &summary), 0);
    ASSERT_EQ(summary["levels"].size(), 1u);
    const auto& played = summary["levels"][0];
    EXPECT_EQ(played["result"], "complete");
    EXPECT_EQ(played["piecesCut"], 74) << "two bars of 36 slices and a block of 2";
    EXPECT_EQ(played["panel"], "win");
}

}  // namespace
