// The start panel's sound and vibration toggles, played headless on the built-in content: a tap
// switches the setting and keeps it, and starts nothing.
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/play.h"
#include "platform/audio/audio_device.h"
#include "platform/haptics/haptics.h"
#include "tests/support/scratch_dir.h"

namespace {

class StartPanelSettingsTest : public ::testing::Test {
  protected:
    ~StartPanelSettingsTest() override {
        engine::SetAudioMuted(false);
        engine::Haptics::SetEnabled(true);
    }
    engine::testing::ScratchDir scratch;
};

TEST_F(StartPanelSettingsTest, ATapOnEachToggleTurnsItOffAndTheRunWaitsForATouchElsewhere) {
    // The toggles stand side by side along the top of the 1080 x 1920 screen.
    PlayOptions options;
    options.headless = true;
    options.level = 1;
    options.seconds = 4.5;
    options.prefs = (scratch.path() / "prefs.json").string();
    options.trace = (scratch.path() / "trace.jsonl").string();
    options.input = scratch
                        .Write("taps.txt",
                               "0.5 down 300 1790\n0.6 up 300 1790\n"
                               "1.0 down 780 1790\n1.1 up 780 1790\n"
                               "2.0 down 540 900\n")
                        .string();
    nlohmann::ordered_json summary;
    ASSERT_EQ(RunHeadlessPlay(options, &summary), 0);

    nlohmann::json prefs;
    std::ifstream(options.prefs) >> prefs;
    EXPECT_EQ(prefs["ints"]["Sound"], 0);
    EXPECT_EQ(prefs["ints"]["Vibration"], 0);
    EXPECT_TRUE(engine::AudioMuted());
    EXPECT_FALSE(engine::Haptics::enabled());
    // Only the touch beside them started the run.
    std::ifstream trace(options.trace);
    std::string starts;
    for (std::string text; std::getline(trace, text);) {
        const auto line = nlohmann::json::parse(text);
        if (line["name"] == "LevelStart" || line["name"] == "inGame")
            starts += line["name"].get<std::string>() + "@" +
                      std::to_string(line["t"].get<double>()).substr(0, 3) + " ";
    }
    EXPECT_EQ(starts, "LevelStart@2.0 inGame@2.0 ");
    EXPECT_GT(summary["levels"][0]["piecesCut"].get<int>(), 0);
}

}  // namespace
