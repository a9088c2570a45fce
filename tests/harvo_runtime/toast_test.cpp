/*
 * Checks the timing of a toast: messages are queued, shown one by one on a label, and the panel
 * slides in for the first and out after the last. The fixture builds a started toast with its
 * label and panel, the tests call the static Show, and Timeline steps the world while it records
 * label changes and slide-outs. Show reaches the toast through the static instance, so the tests
 * also cover what happens when that toast is destroyed or replaced. The expected times rest on a
 * tick of 0.5 s and a hold of 1.6 s after the latest message shown.
 */
#include "harvo_runtime/toast.h"

#include <cstdio>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include <gtest/gtest.h>

#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "tests/support/test_world.h"

namespace {

// Twenty of these frames make one 0.5 s tick, and 64 make the 1.6 s hold.
constexpr float kFrame = 0.025f;
const glm::vec3 kRest{0.0f, 500.0f, 0.0f};
// Differs from the offset of 60 a toast is constructed with, so a test can tell which of the two
// was used.
constexpr float kHeight = 80.0f;

class ToastTest : public ::testing::Test {
  protected:
    engine::TestWorld world{kFrame};
    engine::Text* label = nullptr;
    engine::RectTransform* panel = nullptr;
    Toast* toast = nullptr;

    void SetUp() override { toast = &Build(); }

    /// A toast over a panel resting at kRest, started.
    Toast& Build() {
        engine::GameObject& strip = world.Create("Panel");
        // The panel begins inactive, so the start test can see that the toast switches it on.
        strip.SetActive(false);
        panel = &strip.AddComponent<engine::RectTransform>();
        panel->sizeDelta = {300.0f, kHeight};
        strip.transform().SetLocalPosition(kRest);
        label = &world.Create("Label").AddComponent<engine::Text>();
        Toast& made = world.Create("Toast").AddComponent<Toast>();
        // The references are set before the step because the toast reads them when it starts
        // there.
        made.label = label;
        made.panel = panel;
        world.Step();
        return made;
    }

    glm::vec3 PanelPos() const { return panel->transform().localPosition(); }
    bool Resting() const { return glm::length(PanelPos() - kRest) < 0.01f; }
    // True at the full height of 80 above the rest, so not yet right after the start, when the
    // panel is only 60 up.
    bool Hidden() const { return glm::length(PanelPos() - (kRest + glm::vec3(0, kHeight, 0))) < 0.01f; }

    /// Steps `seconds`, noting each label change and the start of each slide-out as "what@t".
    std::vector<std::string> Timeline(float seconds) {
        std::vector<std::string> events;
        // Text already on the label is no event, so a test checks a message shown before this call
        // by itself.
        std::string shown = label->text;
        bool leaving = false;
        // Adding 0.5 rounds to the nearest frame; a quotient just below 60 for 1.5 s would
        // otherwise be cut to 59.
        const int frames = static_cast<int>(seconds / kFrame + 0.5f);
        for (int frame = 1; frame <= frames; ++frame) {
            world.Step();
            char at[16];
            // Times count from this call and are rounded to one decimal, so an event in frame 19,
            // at 0.475 s, reads as 0.5.
            std::snprintf(at, sizeof at, "@%.1f", frame * kFrame);
            if (label->text != shown) {
                shown = label->text;
                events.push_back(shown + at);
            }
            const bool out = toast->hideTween.isTweening();
            // Only the change from resting to sliding counts, so a slide-out lasting several
            // frames gives one event.
            if (out && !leaving) events.push_back(std::string("out") + at);
            leaving = out;
        }
        return events;
    }
};

TEST_F(ToastTest, StartingHidesThePanelAboveItsRestingPlaceByItsHeight) {
    EXPECT_EQ(toast->visiblePos, kRest);
    EXPECT_EQ(toast->moveOffset, kHeight);
    // The panel was moved up with the constructed offset, before the height was read.
    EXPECT_EQ(PanelPos(), kRest + glm::vec3(0.0f, 60.0f, 0.0f));
    EXPECT_TRUE(panel->gameObject().activeSelf());
    // Both pointers at -1 mean that nothing is queued; they return to this value once the panel
    // has left.
    EXPECT_EQ(toast->strWritePointer, -1);
    EXPECT_EQ(toast->strReadPointer, -1);
    EXPECT_EQ(toast->stringArray.size(), 15u);
}

TEST_F(ToastTest, OneMessageSlidesInAtOnceAndOutAfterItsHold) {
    Toast::Show("hello");
    EXPECT_EQ(label->text, "hello");
    // No step has run since Show, so the label text and the starting position are set inside the
    // call itself.
    EXPECT_EQ(PanelPos(), toast->invisiblePos());
    world.StepSeconds(0.6);
    EXPECT_TRUE(Resting());
    EXPECT_EQ(Timeline(1.5f), (std::vector<std::string>{"out@1.0"}));  // 1.6 s after it showed
    EXPECT_TRUE(Hidden());
    EXPECT_EQ(toast->strReadPointer, -1);
    EXPECT_EQ(toast->strWritePointer, -1);
}

// The first message shows at once and the others wait for ticks. Each shown message renews the
// hold, so the panel leaves at 1.0 + 1.6 = 2.6 s.
TEST_F(ToastTest, MessagesOfOneFrameFollowOnePerTick) {
    for (const char* message : {"a", "b", "c"})
        Toast::Show(message);
    EXPECT_EQ(label->text, "a");
    EXPECT_EQ(Timeline(3.0f), (std::vector<std::string>{"b@0.5", "c@1.0", "out@2.6"}));
}

// Sixteen is one more than the 15 entries of stringArray. The first message goes straight to the
// label, which leaves 15 waiting. The last shows at 15 * 0.5 = 7.5 s, and the panel leaves 1.6 s
// later, at 9.1 s.
TEST_F(ToastTest, SixteenMessagesAreAllShownInOrder) {
    std::vector<std::string> expected;
    for (int i = 0; i < 16; ++i) {
        const std::string message = "m" + std::to_string(i);
        Toast::Show(message);
        char at[16];
        std::snprintf(at, sizeof at, "@%.1f", 0.5f * i);
        if (i > 0) expected.push_back(message + at);
    }
    expected.push_back("out@9.1");
    EXPECT_EQ(label->text, "m0");
    EXPECT_EQ(Timeline(10.0f), expected);
}

TEST_F(ToastTest, AMessageQueuedJustBeforeTheHideKeepsThePanelUpUntilItShows) {
    Toast::Show("first");
    world.Step(61);  // 1.525 s: past the tick at 1.5 s, before the hide at 1.6 s
    Toast::Show("late");
    // The tick at 2 s shows it; the panel leaves 1.6 s after that.
    EXPECT_EQ(Timeline(4.0f), (std::vector<std::string>{"late@0.5", "out@2.1"}));
    EXPECT_TRUE(Hidden());
}

TEST_F(ToastTest, AMessageWhileThePanelIsKeptUpShowsWithoutSlidingInAgain) {
    Toast::Show("first");
    world.Step(61);  // 1.525 s: past the tick at 1.5 s, before the hide at 1.6 s
    Toast::Show("late");
    world.Step(4);  // the hide timer has run out; the panel stays up for the late message
    ASSERT_TRUE(Resting());
    Toast::Show("later");
    // Showing again with the hide timer run out puts the oldest waiting message on the label at
    // once, ahead of the 2 s tick. The new message takes its turn after it.
    EXPECT_EQ(label->text, "late");
    // The bound of 60 frames is 1.5 s, within the hold. A second slide-in would start from the
    // hidden position and fail the check in some frame.
    for (int frame = 0; frame < 60 && toast->hideTween.isNotTweening(); ++frame) {
        EXPECT_TRUE(Resting()) << "frame " << frame;
        world.Step();
    }
    EXPECT_EQ(label->text, "later");
}

TEST_F(ToastTest, AMessageDuringTheSlideOutSlidesBackIn) {
    Toast::Show("first");
    // The slide-out began at 1.6 s, so at 1.7 s it is under way and Show has to stop it.
    world.StepSeconds(1.7);
    ASSERT_TRUE(toast->hideTween.isTweening());
    Toast::Show("again");
    EXPECT_EQ(label->text, "again");
    EXPECT_TRUE(toast->hideTween.isNotTweening());
    world.StepSeconds(0.6);
    EXPECT_TRUE(Resting());
}

TEST_F(ToastTest, TestQueuesTheTimeOfDay) {
    toast->Test();
    // The size must hold before the characters at 2 and 5 are read.
    ASSERT_EQ(label->text.size(), 8u);
    for (int i : {2, 5})
        EXPECT_EQ(label->text[i], ':');
}

TEST_F(ToastTest, ShowWithoutAToastDropsTheMessage) {
    engine::Destroy(toast->gameObject());
    // Destroy takes effect during a step, and only then does instance read as empty.
    world.Step();
    EXPECT_FALSE(Toast::instance);
    Toast::Show("nobody");
    EXPECT_EQ(label->text, "");
}

TEST_F(ToastTest, ANewerToastReplacesTheOlder) {
    // A Ref turns false when its object is destroyed, while the fixture's raw toast pointer would
    // dangle after the step below.
    const engine::Ref<Toast> older(toast);
    Toast& newer = world.Create("Toast2").AddComponent<Toast>();
    newer.label = label;
    newer.panel = panel;
    EXPECT_EQ(Toast::instance.Get(), &newer);
    world.Step();
    EXPECT_FALSE(older);
    Toast::Show("to the newer");
    // The message has already been taken from the first slot, so the newer toast did show it
    // although nothing remains queued.
    EXPECT_EQ(newer.remainCount, 0u);
    EXPECT_EQ(newer.strReadPointer, 0);
}

}  // namespace
