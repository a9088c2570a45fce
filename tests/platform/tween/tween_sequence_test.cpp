/*
 * Checks that tweens, delays and callbacks chained into one sequence play one after another. Time
 * moves only when a test calls Run, at 60 updates a second, so 0.1 s is 6 updates and moments are
 * given as update numbers. Callbacks log into a local vector, which is compared at the end, while
 * the sequence handle tells whether the chain is still going.
 */
#include "platform/tween/tween_sequence.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/scene/transform.h"
#include "platform/tween/tweens.h"
#include "tests/platform/tween/tween_test_support.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

class TweenSequenceTest : public tween_test::TweenFixture {};

TEST_F(TweenSequenceTest, StepsRunOneAfterAnotherEachFromWhereThePreviousLeftOff) {
    Transform t;
    std::vector<std::string> calls;
    TweenSequence seq = Tweens::Sequence()
                            .append(Tweens::MoveLocalX(&t, 2.0f, 0.25f).setOnStart([&] {
                                calls.push_back("x starts " + std::to_string(update));
                            }))
                            .appendDelay(0.1f)
                            .append(Tweens::MoveLocal(&t, glm::vec3(0.0f, 1.0f, 0.0f), 0.3f).setOnStart([&] {
                                calls.push_back("xy starts " + std::to_string(update));
                            }))
                            .appendCallback([&] { calls.push_back("done " + std::to_string(update)); });
    // 0.25 + 0.1 + 0.3 s, the callback taking no time. That is 15 + 6 + 18 updates, so the second
    // move starts on update 21 and the chain ends on 39.
    EXPECT_NEAR(seq.duration(), 0.65, 1e-6);
    Run(15);
    EXPECT_EQ(t.localPosition().x, 2.0f);
    Run(5);
    EXPECT_EQ(t.localPosition().x, 2.0f);  // the pause
    Run(10);                               // half-way through the second move, which started from x = 2
    EXPECT_NEAR(t.localPosition().x, 1.0f, 1e-4f);
    EXPECT_NEAR(t.localPosition().y, 0.5f, 1e-4f);
    EXPECT_TRUE(seq);
    Run(9);
    EXPECT_EQ(t.localPosition(), glm::vec3(0.0f, 1.0f, 0.0f));
    EXPECT_FALSE(seq);
    EXPECT_THAT(calls, ElementsAre("x starts 1", "xy starts 21", "done 39"));
}

TEST_F(TweenSequenceTest, CancellingASequenceCancelsTheStepsStillToCome) {
    std::vector<int> calls;
    TweenSequence seq =
        Tweens::Sequence().appendCallback([&] { calls.push_back(1); }).appendDelay(0.5f).appendCallback([&] {
            calls.push_back(2);
        });
    // About 0.17 s, inside the 0.5 s delay: only the first callback has run.
    Run(10);
    TweenEngine::Cancel(seq.id());
    Run(60);
    EXPECT_THAT(calls, ElementsAre(1));
    EXPECT_EQ(TweenEngine::RunningCount(), 0);
}

TEST_F(TweenSequenceTest, StepsKeepTheirOwnLoopsAndAStepAfterAnEndlessOneNeverComes) {
    std::vector<int> calls;
    TweenSequence seq =
        Tweens::Sequence()
            .append(Tweens::DelayedCall(nullptr, 0.1f, [&] { calls.push_back(update); }).setRepeat(2))
            .appendCallback([&] { calls.push_back(-update); })
            .append(Tweens::DelayedCall(nullptr, 0.1f, [] {}).setRepeat(-1))
            .appendCallback([&] { calls.push_back(0); });
    // A repeat of 2 means two rounds in all, on updates 6 and 12, and the next callback still runs
    // within update 12. The endless step then holds the sequence open until it is cancelled.
    Run(300);
    EXPECT_THAT(calls, ElementsAre(6, 12, -12));
    EXPECT_TRUE(seq);
    seq.Cancel();
    EXPECT_EQ(TweenEngine::RunningCount(), 0);
}

}  // namespace
}  // namespace engine
