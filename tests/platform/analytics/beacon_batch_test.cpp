/*
 * Checks when a batch of analytics reports becomes due and what JSON it sends. Reports are added
 * with a time in seconds, and TakeDue either returns the whole batch and empties it or returns an
 * empty string. A batch is due five seconds after its first report, or at once when it is full.
 */
#include "platform/analytics/beacon_batch.h"

#include <limits>
#include <string>

#include <gtest/gtest.h>

namespace engine {
namespace {

// The frame number given here must not turn up in the JSON.
AnalyticsReport Started() {
    return {"game_started", std::nullopt, 312};
}
AnalyticsReport Finished(float score) {
    return {"game_finished", score, 1204};
}

TEST(BeaconBatchTest, ReportsWaitForOthersAndGoOutTogetherWithTheirScoreAndNothingElse) {
    BeaconBatch batch;
    batch.Add(Started(), 10.0);
    // The later report does not extend the wait, which still ends at 10 + 5 = 15 s.
    batch.Add(Finished(57.0f), 12.0);
    EXPECT_EQ(batch.TakeDue(14.9), "") << "the first report waits five seconds for company";
    EXPECT_EQ(batch.TakeDue(15.0),
              R"({"reports":[{"event":"game_started"},{"event":"game_finished","score":57.0}]})");
    EXPECT_EQ(batch.waiting(), 0u);
    EXPECT_EQ(batch.TakeDue(100.0), "") << "what was taken is gone";
}

TEST(BeaconBatchTest, AFullBatchOrAPageAboutToGoIsTakenAtOnce) {
    BeaconBatch full;
    for (size_t i = 0; i < BeaconBatch::kBatchLimit; ++i)
        full.Add(Started(), 1.0);
    EXPECT_NE(full.TakeDue(1.0), "");

    BeaconBatch leaving;
    leaving.Add(Finished(3.5f), 1.0);
    // An infinite time makes any waiting report old enough, which is how a caller flushes the
    // batch without a separate method.
    EXPECT_EQ(leaving.TakeDue(std::numeric_limits<double>::infinity()),
              R"({"reports":[{"event":"game_finished","score":3.5}]})");
    EXPECT_EQ(leaving.TakeDue(std::numeric_limits<double>::infinity()), "")
        << "nothing waits: nothing to send";
}

TEST(BeaconBatchTest, ANewBatchWaitsFromItsOwnFirstReport) {
    BeaconBatch batch;
    batch.Add(Started(), 0.0);
    ASSERT_NE(batch.TakeDue(6.0), "");
    // The wait starts afresh at 7 s, so the batch is not due at 11 s but is at 12 s.
    batch.Add(Started(), 7.0);
    EXPECT_EQ(batch.TakeDue(11.0), "");
    EXPECT_NE(batch.TakeDue(12.0), "");
}

}  // namespace
}  // namespace engine
