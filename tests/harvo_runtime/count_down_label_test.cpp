/*
 * Records what a countdown writes to its label and when it raises its end event, as one list of
 * timed words. SetUp makes the label and a listener, Make adds a countdown with its settings, and
 * a test starts it by a call or by an event. Timeline then steps the world while the listener and
 * the label check both append through Note, so the list also shows the order of things within one
 * frame.
 */
#include "harvo_runtime/count_down_label.h"

#include <any>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/tween_ext.h"
#include "platform/scene/game_object.h"
#include "platform/ui/text.h"
#include "tests/support/test_world.h"

namespace {

constexpr float kFrame = 0.025f;

/// Owns the test's end-event listener.
struct EndListener : engine::Behaviour {};

class CountDownLabelTest : public ::testing::Test {
  protected:
    engine::TestWorld world{kFrame};
    engine::Text* label = nullptr;
    std::vector<std::string> events;
    int frame = 0;

    void SetUp() override {
        label = &world.Create("Label").AddComponent<engine::Text>();
        auto& listener = world.Create("Listener").AddComponent<EndListener>();
        TweenExt::Add(&listener, CountDownEnd, BusCallback([this](const BusEvent& e) {
            // The pointer form of any_cast gives null instead of throwing when the data is not a
            // string, so such an event reads "end:?" while an empty UID reads "end:".
            const std::string* uid = std::any_cast<std::string>(&e.data);
            Note("end:" + (uid ? *uid : std::string("?")));
        }));
    }

    /// A label created with these settings (its fields set before it wakes, as content does).
    CountDownLabel& Make(std::vector<std::string> strings, std::string uid,
                         LeanEvent start = CountDownStart) {
        engine::GameObject& go = world.Create("CountDown");
        go.SetActive(false);
        auto& countDown = go.AddComponent<CountDownLabel>();
        countDown.label = label;
        countDown.stringList = std::move(strings);
        countDown.UID = std::move(uid);
        countDown.startEvent = start;
        go.SetActive(true);
        return countDown;
    }

    void Note(const std::string& what) {
        char at[16];
        // One decimal hides a frame's delay: the first frame, at 0.025 s, prints as 0.0, and frame
        // 41, at 1.025 s, as 1.0.
        std::snprintf(at, sizeof at, "@%.1f", frame * kFrame);
        events.push_back(what + at);
    }

    /// Steps `seconds` from a fresh mark, noting each label change as "'text'@seconds".
    std::vector<std::string> Timeline(float seconds) {
        events.clear();
        frame = 0;
        std::string shown = label->text;
        // Adding a half rounds to the nearest frame, so a quotient a hair under 160 for 4 s still
        // gives 160 steps.
        const int frames = static_cast<int>(seconds / kFrame + 0.5f);
        for (frame = 1; frame <= frames; ++frame) {
            world.Step();
            if (label->text != shown) {
                shown = label->text;
                Note("'" + shown + "'");
            }
        }
        return events;
    }
};

TEST_F(CountDownLabelTest, ShowsOneStringPerSecondAndAnnouncesTheLast) {
    CountDownLabel& countDown = Make({"3", "2", "1"}, "race");
    countDown.StartCountDown();
    // The end event is heard while the last string goes up, before the frame's label check.
    EXPECT_EQ(Timeline(4.0f),
              (std::vector<std::string>{"'3'@0.0", "'2'@1.0", "end:race@2.0", "'1'@2.0", "''@3.0"}));
}

TEST_F(CountDownLabelTest, AnEmptyListShowsNothingAndRaisesNothing) {
    Make({}, "race").StartCountDown();
    EXPECT_TRUE(Timeline(3.0f).empty());
}

TEST_F(CountDownLabelTest, TheStartEventStartsEveryListeningLabelWhateverItsData) {
    Make({"go"}, "a");
    Make({"go"}, "b", LevelStart);
    Make({"go"}, "");  // no UID: not listening
    TweenExt::dispatch(nullptr, CountDownStart, std::string("anything"));
    EXPECT_EQ(Timeline(0.5f), (std::vector<std::string>{"end:a@0.0", "'go'@0.0"}));
    // The label still shows "go" after 0.5 s and Timeline notes only changes, so without this the
    // second "go" would not be recorded.
    label->text.clear();
    TweenExt::dispatch(nullptr, LevelStart);
    EXPECT_EQ(Timeline(0.5f), (std::vector<std::string>{"end:b@0.0", "'go'@0.0"}));
}

TEST_F(CountDownLabelTest, WithoutAUidTheCommandStillRunsAndAnnounces) {
    Make({"x", "y"}, "").StartCountDown();
    EXPECT_EQ(Timeline(2.5f), (std::vector<std::string>{"'x'@0.0", "end:@1.0", "'y'@1.0", "''@2.0"}));
}

TEST_F(CountDownLabelTest, AStartDuringACountdownBeginsAgain) {
    CountDownLabel& countDown = Make({"3", "2", "1"}, "race");
    countDown.StartCountDown();
    world.StepSeconds(1.5);
    EXPECT_EQ(label->text, "2");
    // The first run would have put up "1" half a second from here; the list below has no such
    // entry, so only the new run may go on.
    countDown.StartCountDown();
    EXPECT_EQ(Timeline(3.5f),
              (std::vector<std::string>{"'3'@0.0", "'2'@1.0", "end:race@2.0", "'1'@2.0", "''@3.0"}));
}

TEST_F(CountDownLabelTest, AStartWhileTheLabelWaitsToClearKeepsTheNewRun) {
    CountDownLabel& countDown = Make({"3", "2"}, "race");
    countDown.StartCountDown();
    world.StepSeconds(1.5);  // ended at 1 s, clears at 2 s
    countDown.StartCountDown();
    // The old clearing was due 0.5 s into this timeline and would have blanked the new "3". The
    // new run's own clearing falls at 2 s, past the end of the list.
    EXPECT_EQ(Timeline(1.5f), (std::vector<std::string>{"'3'@0.0", "end:race@1.0", "'2'@1.0"}));
}

}  // namespace
