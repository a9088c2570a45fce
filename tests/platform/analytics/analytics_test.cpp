/*
 * Checks where analytics reports go: into memory, to listeners and, when a file is set, to that
 * file as one JSON object per line. The tests raise game events at known frames and compare the
 * results, including the case where the file cannot be written. Analytics keeps its state in
 * statics, so the fixture clears it around each test.
 */
#include "platform/analytics/analytics.h"

#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/base/log.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/test_world.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

// A line that is not valid JSON makes parse throw, which fails the calling test.
std::vector<nlohmann::json> Lines(const std::string& text) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(nlohmann::json::parse(line));
    return lines;
}

class AnalyticsTest : public ::testing::Test {
  protected:
    AnalyticsTest() { Analytics::Clear(); }
    ~AnalyticsTest() override {
        // Detaches the file before the scratch folder goes, since members are destroyed after this
        // body has run.
        Analytics::SetFile({});
        Analytics::Clear();
    }

    ScratchDir scratch;
    TestWorld world;
};

TEST_F(AnalyticsTest, ReportsAreWrittenAsJsonLinesKeptAndTraced) {
    Analytics::SetFile(scratch.path() / "reports.jsonl");
    std::vector<std::string> traced;
    const int listener = Analytics::AddListener([&](const AnalyticsReport& r) { traced.push_back(r.event); });
    world.Step(3);
    Analytics::GameStarted();
    world.Step(2);
    Analytics::GameFinished(57.5f);
    // The third report comes after the removal, so it reaches the file and memory but not the
    // traced list.
    Analytics::RemoveListener(listener);
    Analytics::GameFinished(0.1f);

    // The score 0.1 has to be written as the short decimal; the float widened to a double would
    // parse as a slightly different number and not compare equal.
    EXPECT_THAT(Lines(scratch.Read("reports.jsonl")),
                ElementsAre(nlohmann::json{{"event", "game_started"}, {"frame", 3}},
                            nlohmann::json{{"event", "game_finished"}, {"score", 57.5}, {"frame", 5}},
                            nlohmann::json{{"event", "game_finished"}, {"score", 0.1}, {"frame", 5}}));
    ASSERT_EQ(Analytics::Reports().size(), 3u);
    EXPECT_FALSE(Analytics::Reports()[0].score.has_value());
    EXPECT_EQ(Analytics::Reports()[2].score, 0.1f);
    EXPECT_THAT(traced, ElementsAre("game_started", "game_finished"));

    Analytics::Clear();
    EXPECT_TRUE(Analytics::Reports().empty());
    EXPECT_EQ(Lines(scratch.Read("reports.jsonl")).size(), 3u) << "clearing memory leaves the file";
}

TEST_F(AnalyticsTest, WithoutAWritableFileReportsAreStillKept) {
    Analytics::GameStarted();  // no file set: memory only
    Analytics::SetFile(scratch.path() / "missing-folder" / "reports.jsonl");
    // The capture starts after SetFile, so the one error counted comes from the failed append and
    // not from setting the path.
    LogCapture log;
    Analytics::GameFinished(3.0f);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("analytics: cannot append to " + (scratch.path() / "missing-folder").string()));
    EXPECT_EQ(Analytics::Reports().size(), 2u);
}

}  // namespace
}  // namespace engine::testing
