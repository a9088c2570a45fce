// Whole headless runs of the built-in content: the bot through all eight levels, and a finger that
// never lifts.
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/play.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/test_world.h"

namespace {

class HeadlessRunTest : public ::testing::Test {
  protected:
    PlayOptions Options() {
        PlayOptions options;
        options.headless = true;
        options.prefs = (scratch.path() / "prefs.json").string();
        options.seed = 7;
        return options;
    }
    std::string Read(const std::string& file) {
        std::ifstream in(scratch.path() / file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    engine::testing::ScratchDir scratch;
};

TEST_F(HeadlessRunTest, TheBotCompletesEveryLevelWithFeverAndStoresTheProgress) {
    for (const std::string flow : {"scenes", "templates"}) {
        PlayOptions options = Options();
        options.flow = flow;
        options.autoplay = true;
        options.runs = 8;
        options.prefs = (scratch.path() / (flow + ".json")).string();
        nlohmann::ordered_json summary;
        ASSERT_EQ(RunHeadlessPlay(options, &summary), 0);
        int complete = 0, fevers = 0;
        for (const auto& level : summary["levels"]) {
            if (level["result"] != "complete") continue;
            ++complete;
            fevers += level["fevers"].get<int>();
            // Each completed level ends on the win panel with its score card reading the pieces cut.
            EXPECT_EQ(level["panel"], "win") << flow;
            EXPECT_EQ(level["scoreText"], "SCORE " + std::to_string(level["piecesCut"].get<int>())) << flow;
        }
        EXPECT_EQ(complete, 8) << flow;
        EXPECT_GE(fevers, 1) << flow;
        EXPECT_FLOAT_EQ(summary["uiTotals"]["totalStar"].get<float>(), 3.0f) << flow;
        if (flow == "scenes") {
            EXPECT_EQ(summary["prefs"]["LevelProgress"], 9);
        } else {
            EXPECT_EQ(summary["prefs"]["Level Idx Pref"], 8);
        }
    }
}

TEST_F(HeadlessRunTest, HoldingFromTheFirstTouchFailsLevelTwoAtItsFirstWall) {
    PlayOptions options = Options();
    options.level = 2;
    options.input = scratch.Write("hold.txt", "0.1 down\n").string();
    options.trace = (scratch.path() / "trace.jsonl").string();
    nlohmann::ordered_json summary;
    ASSERT_EQ(RunHeadlessPlay(options, &summary), 0);
    ASSERT_EQ(summary["levels"].size(), 1u);
    EXPECT_EQ(summary["levels"][0]["buildIndex"], 2);
    EXPECT_EQ(summary["levels"][0]["result"], "fail");
    EXPECT_EQ(summary["levels"][0]["panel"], "fail");
    const std::string trace = Read("trace.jsonl");
    EXPECT_NE(trace.find(R"("name":"LevelFail")"), std::string::npos);
    EXPECT_NE(trace.find(R"("name":"game_started")"), std::string::npos);
    EXPECT_EQ(trace.find(R"("name":"game_finished")"), std::string::npos);
    EXPECT_EQ(summary["prefs"]["LevelProgress"], 2);
}

}  // namespace
