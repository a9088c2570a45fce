// The complete example of docs/scene-format.md, taken from the document itself, plays through as the
// document says: the level loads from any path, the bot completes it and every piece is cut.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/play.h"
#include "platform/base/log.h"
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

// Plays the documented level with the bot for `runs` levels.
class SceneFormatExampleTest : public ::testing::Test {
  protected:
    int Play(int runs, nlohmann::ordered_json& summary) {
        std::ifstream in(std::filesystem::path(SUDSY_SOURCE_DIR) / "docs" / "scene-format.md");
        std::stringstream document;
        document << in.rdbuf();
        const std::string level = ExampleBlock(document.str(), "scenes/my_level.json");
        if (level.empty()) {
            ADD_FAILURE() << "the document has no example named scenes/my_level.json";
            return -1;
        }
        PlayOptions options;
        options.headless = true;
        options.scene = scratch.Write("my_level.json", level).string();
        options.autoplay = true;
        options.runs = runs;
        options.seed = 1;
        options.prefs = (scratch.path() / "prefs.json").string();
        return RunHeadlessPlay(options, &summary);
    }

    engine::testing::ScratchDir scratch;
};

TEST_F(SceneFormatExampleTest, TheDocumentedLevelPlaysToItsEnd) {
    nlohmann::ordered_json summary;
    ASSERT_EQ(Play(1, summary), 0);
    ASSERT_GE(summary["levels"].size(), 1u);
    const auto& played = summary["levels"][0];
    EXPECT_EQ(played["result"], "complete");
    EXPECT_EQ(played["piecesCut"], 74) << "two bars of 36 slices and a block of 2";
    EXPECT_EQ(played["panel"], "win");
}

// Without a level loader the next-level button reloads the level; a level played from a file
// is found again by its file.
TEST_F(SceneFormatExampleTest, TheNextButtonPlaysTheFileAgain) {
    engine::LogCapture log;
    nlohmann::ordered_json summary;
    ASSERT_EQ(Play(2, summary), 0);
    // The two played, then the third loaded as the run stops.
    ASSERT_EQ(summary["levels"].size(), 3u);
    for (int i = 0; i < 2; ++i) {
        const auto& played = summary["levels"][i];
        EXPECT_EQ(played["scene"], "my_level");
        EXPECT_EQ(played["result"], "complete");
        EXPECT_EQ(played["piecesCut"], 74);
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

}  // namespace
