// What a player hears over whole headless runs of the built-in levels, from the silent device's record.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/play.h"
#include "platform/audio/audio_device.h"
#include "tests/support/scratch_dir.h"

namespace {

class SoundStoryTest : public ::testing::Test {
  protected:
    PlayOptions Options() {
        PlayOptions options;
        options.headless = true;
        options.prefs = (scratch.path() / "prefs.json").string();
        options.seed = 7;
        return options;
    }
    static std::vector<engine::AudioPlay> PlaysOf(const std::string& clip) {
        std::vector<engine::AudioPlay> plays;
        for (const auto& play : engine::RecordedAudioPlays())
            if (play.clip == clip) plays.push_back(play);
        return plays;
    }
    engine::testing::ScratchDir scratch;
};

TEST_F(SoundStoryTest, ACompletedLevelPopsEveryCutInRisingRunsAndChimesOnce) {
    PlayOptions options = Options();
    options.autoplay = true;
    options.level = 1;
    nlohmann::ordered_json summary;
    ASSERT_EQ(RunHeadlessPlay(options, &summary), 0);
    // The bot taps on to the next level once the win panel shows; that level has only begun.
    ASSERT_GE(summary["levels"].size(), 1u);
    ASSERT_EQ(summary["levels"][0]["result"], "complete");
    EXPECT_EQ(engine::CurrentAudioBackend(), engine::AudioBackend::Silent);

    const auto cuts = PlaysOf("Plip");
    // One pop per piece, spread out; a pile-up may drop a few.
    const int pieces = summary["levels"][0]["piecesCut"].get<int>();
    EXPECT_LE(static_cast<int>(cuts.size()), pieces);
    EXPECT_GE(static_cast<int>(cuts.size()), pieces * 9 / 10);
    // Each block's cuts start at the low end and climb; the longest climb shows the rise.
    ASSERT_FALSE(cuts.empty());
    EXPECT_FLOAT_EQ(cuts.front().pitch, 1.0f);
    int longestRise = 1, rise = 1;
    for (size_t i = 1; i < cuts.size(); ++i) {
        rise = cuts[i].pitch > cuts[i - 1].pitch ? rise + 1 : 1;
        longestRise = std::max(longestRise, rise);
        EXPECT_GE(cuts[i].pitch, 1.0f);
        EXPECT_LE(cuts[i].pitch, 1.6f + 1e-5f);
    }
    EXPECT_GE(longestRise, 5);

    const auto chimes = PlaysOf("Chime");
    ASSERT_EQ(chimes.size(), 1u);
    EXPECT_GT(chimes[0].time, cuts.back().time);
    EXPECT_TRUE(PlaysOf("Thud").empty());
}

TEST_F(SoundStoryTest, AWallHitThudsOnceAndNothingChimes) {
    PlayOptions options = Options();
    options.level = 2;
    options.input = scratch.Write("hold.txt", "0.1 down\n").string();
    nlohmann::ordered_json summary;
    ASSERT_EQ(RunHeadlessPlay(options, &summary), 0);
    ASSERT_EQ(summary["levels"][0]["result"], "fail");
    EXPECT_EQ(PlaysOf("Thud").size(), 1u);
    EXPECT_TRUE(PlaysOf("Chime").empty());
    EXPECT_FALSE(PlaysOf("Plip").empty());
}

TEST_F(SoundStoryTest, EveryFeverSwellsOnceAsItStarts) {
    PlayOptions options = Options();
    options.autoplay = true;
    options.level = 5;  // a long run: the bar fills
    nlohmann::ordered_json summary;
    ASSERT_EQ(RunHeadlessPlay(options, &summary), 0);
    ASSERT_EQ(summary["levels"][0]["result"], "complete");
    const int fevers = summary["levels"][0]["fevers"].get<int>();
    ASSERT_GE(fevers, 1);
    EXPECT_EQ(static_cast<int>(PlaysOf("Swell").size()), fevers);
    EXPECT_EQ(PlaysOf("Chime").size(), 1u);
}

}  // namespace
