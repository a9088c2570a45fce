// Whole headless runs of the built-in content: the bot through all eight levels, and a finger that
// never lifts.
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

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

TEST_F(HeadlessRunTest, TheBotCompletesTheCampaignWithAFeverBeforeTheMiddleOfEveryLevelFromTheThird) {
    for (const std::string flow : {"scenes", "templates"}) {
        SCOPED_TRACE(flow);
        PlayOptions options = Options();
        options.flow = flow;
        options.autoplay = true;
        options.skill = "perfect";
        options.runs = 20;
        options.prefs = (scratch.path() / (flow + ".json")).string();
        nlohmann::ordered_json summary;
        ASSERT_EQ(RunHeadlessPlay(options, &summary), 0);
        ASSERT_GE(summary["levels"].size(), 20u);
        for (int i = 0; i < 20; ++i) {
            SCOPED_TRACE(i + 1);
            const auto& level = summary["levels"][i];
            EXPECT_EQ(level["result"], "complete");
            // Each completed level ends on the win panel with its score card reading the pieces cut.
            EXPECT_EQ(level["panel"], "win");
            EXPECT_EQ(level["scoreText"], "SCORE " + std::to_string(level["piecesCut"].get<int>()));
            if (i < 2) continue;
            EXPECT_GE(level["fevers"].get<int>(), 1);
            EXPECT_GT(level["firstFeverProgress"].get<float>(), 0.0f);
            EXPECT_LT(level["firstFeverProgress"].get<float>(), 0.5f);
        }
        EXPECT_FLOAT_EQ(summary["uiTotals"]["totalStar"].get<float>(), 3.0f);
        if (flow == "scenes") {
            EXPECT_EQ(summary["prefs"]["LevelProgress"], 21);
        } else {
            EXPECT_EQ(summary["prefs"]["Level Idx Pref"], 20);
        }
    }
}

TEST_F(HeadlessRunTest, ACompletedLevelTracesTheRingOnEachFirstCutAndTheLabelOnEachLast) {
    for (const std::string flow : {"scenes", "templates"}) {
        SCOPED_TRACE(flow);
        PlayOptions options = Options();
        options.flow = flow;
        options.autoplay = true;
        options.trace = (scratch.path() / (flow + ".jsonl")).string();
        options.prefs = (scratch.path() / (flow + ".json")).string();
        nlohmann::ordered_json summary;
        ASSERT_EQ(RunHeadlessPlay(options, &summary), 0);
        ASSERT_EQ(summary["levels"][0]["result"], "complete");

        std::vector<nlohmann::json> lines;
        std::istringstream trace(Read(flow + ".jsonl"));
        for (std::string text; std::getline(trace, text);)
            lines.push_back(nlohmann::json::parse(text));
        // Each reward line comes right after its block's event, in the same frame; no reward without one.
        std::set<std::string> ringed, labelled;
        int firstCuts = 0, lastCuts = 0, rewards = 0;
        for (size_t i = 0; i < lines.size(); ++i) {
            const auto& line = lines[i];
            if (line["kind"] == "feedback") ++rewards;
            if (line["kind"] != "event" || (line["name"] != "FirstSlice" && line["name"] != "AllSlice"))
                continue;
            const bool first = line["name"] == "FirstSlice";
            (first ? firstCuts : lastCuts) += 1;
            ASSERT_LT(i + 1, lines.size());
            const auto& reward = lines[i + 1];
            EXPECT_EQ(reward["kind"], "feedback");
            EXPECT_EQ(reward["name"], first ? "ring" : "label");
            EXPECT_EQ(reward["frame"], line["frame"]);
            const std::string block = reward["block"];
            EXPECT_EQ(block.rfind("Soap ", 0), 0u) << block;
            // One ring per block, and its label only after it.
            EXPECT_TRUE((first ? ringed : labelled).insert(block).second) << block;
            if (!first) {
                EXPECT_EQ(ringed.count(block), 1u) << block;
            }
        }
        // The distance display had come all but the last step of the way.
        EXPECT_GT(summary["levels"][0]["progress"].get<float>(), 0.97f);
        // Level 1 has eight bars of 36 slices, and the bot cuts them all.
        EXPECT_EQ(summary["levels"][0]["piecesCut"], 288);
        EXPECT_EQ(firstCuts, 8);
        EXPECT_EQ(ringed.size(), 8u);
        EXPECT_EQ(labelled, ringed);
        EXPECT_EQ(lastCuts, 8);
        EXPECT_EQ(rewards, firstCuts + lastCuts);
    }
}

TEST_F(HeadlessRunTest, AScriptedTapOnTheRetryButtonReloadsTheFailedLevel) {
    // Level 2 fails at its first wall about 6 s in; the retry button sits 500 px below the middle
    // of the 1080 x 1920 screen.
    const struct {
        const char* tapAt;
        size_t levels;
    } rows[] = {{"540 460", 2u}, {"540 1500", 1u}, {"100 460", 1u}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.tapAt);
        PlayOptions options = Options();
        options.level = 2;
        options.seconds = 10.0;
        options.runs = 2;
        options.input = scratch
                            .Write("retry.txt", std::string("0.1 down\n8 up\n9 down ") + row.tapAt +
                                                    "\n9.1 up " + row.tapAt + "\n")
                            .string();
        nlohmann::ordered_json summary;
        ASSERT_EQ(RunHeadlessPlay(options, &summary), 0);
        ASSERT_EQ(summary["levels"].size(), row.levels);
        EXPECT_EQ(summary["levels"][0]["result"], "fail");
        EXPECT_EQ(summary["levels"][0]["panel"], "fail");
        if (row.levels == 2u) {
            EXPECT_EQ(summary["levels"][1]["buildIndex"], 2);
            EXPECT_EQ(summary["levels"][1]["panel"], "start");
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
    // The wall stands at z 46.8 of the 110 to the finish; the knife reaches it 1.2 ahead of the player.
    EXPECT_NEAR(summary["levels"][0]["progress"].get<float>(), 45.2f / 110.0f, 0.02f);
    const std::string trace = Read("trace.jsonl");
    EXPECT_NE(trace.find(R"("name":"LevelFail")"), std::string::npos);
    EXPECT_NE(trace.find(R"("name":"game_started")"), std::string::npos);
    EXPECT_EQ(trace.find(R"("name":"game_finished")"), std::string::npos);
    EXPECT_EQ(summary["prefs"]["LevelProgress"], 2);
    // One panel line per switch, though the first touch and the run's start both show the in-game panel.
    std::string panels;
    for (size_t at = trace.find(R"("kind":"panel","name":")"); at != std::string::npos;
         at = trace.find(R"("kind":"panel","name":")", at + 1)) {
        const size_t name = at + std::string(R"("kind":"panel","name":")").size();
        panels += trace.substr(name, trace.find('"', name) - name) + " ";
    }
    EXPECT_EQ(panels, "start inGame fail ");
}

}  // namespace
