// The game at slow frame rates: a slow phone or a busy page draws 3 to 6 frames a second, and
// the knife must still cut every piece it passes.
#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/play.h"
#include "tests/support/scratch_dir.h"

namespace {

using PieceSets = std::vector<std::set<std::string>>;

class SlowFramesTest : public ::testing::Test {
  protected:
    // The pieces each level cut, in the order the levels were played, from the run's trace.
    PieceSets Play(PlayOptions options, int fps) {
        options.headless = true;
        options.seed = 3;
        options.fps = fps;
        const std::string name = "fps" + std::to_string(fps);
        options.prefs = (scratch.path() / (name + ".json")).string();
        options.trace = (scratch.path() / (name + ".jsonl")).string();
        nlohmann::ordered_json summary;
        EXPECT_EQ(RunHeadlessPlay(options, &summary), 0);
        PieceSets levels;
        std::ifstream trace(options.trace);
        for (std::string text; std::getline(trace, text);) {
            const auto line = nlohmann::json::parse(text);
            if (line["kind"] == "scene" && line["buildIndex"].get<int>() >= 1) levels.emplace_back();
            if (line["kind"] == "event" && line["name"] == "Sliced" && !levels.empty())
                levels.back().insert(line["piece"].get<std::string>());
        }
        return levels;
    }
    engine::testing::ScratchDir scratch;
};

// The pieces in `a` and not in `b`, a few of them by name: empty when there are none.
std::string Missing(const std::set<std::string>& a, const std::set<std::string>& b) {
    std::vector<std::string> missing;
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(missing));
    if (missing.empty()) return "";
    std::string text = std::to_string(missing.size()) + " pieces:";
    for (size_t i = 0; i < missing.size() && i < 6; ++i)
        text += " " + missing[i];
    return text;
}

TEST_F(SlowFramesTest, AFingerHeldThroughTheFirstLevelCutsEveryPieceAtAnyFrameRate) {
    PlayOptions options;
    options.level = 1;  // no walls: the knife stays down to the finish
    options.input = scratch.Write("hold.txt", "0.5 down\n").string();
    const PieceSets smooth = Play(options, 60);
    ASSERT_EQ(smooth.size(), 1u);
    ASSERT_EQ(smooth[0].size(), 288u);  // eight bars of 36 slices: all of them
    for (const int fps : {15, 6, 4, 3}) {
        SCOPED_TRACE(std::to_string(fps) + " frames a second");
        const PieceSets slow = Play(options, fps);
        ASSERT_EQ(slow.size(), 1u);
        EXPECT_EQ(Missing(smooth[0], slow[0]), "") << "cut at 60 frames a second only";
        EXPECT_EQ(Missing(slow[0], smooth[0]), "") << "cut at this rate only";
    }
}

TEST_F(SlowFramesTest, TheBotCutsTheSamePiecesAtFifteenFramesASecondAsAtSixtyOnEveryLevel) {
    PlayOptions options;
    options.autoplay = true;
    options.runs = 8;
    const PieceSets smooth = Play(options, 60);
    const PieceSets slow = Play(options, 15);
    ASSERT_GE(smooth.size(), 8u);
    ASSERT_GE(slow.size(), 8u);
    for (size_t level = 0; level < 8; ++level) {
        SCOPED_TRACE("level " + std::to_string(level + 1));
        EXPECT_GT(smooth[level].size(), 200u);
        EXPECT_EQ(Missing(smooth[level], slow[level]), "") << "cut at 60 frames a second only";
        EXPECT_EQ(Missing(slow[level], smooth[level]), "") << "cut at 15 only";
    }
}

}  // namespace
