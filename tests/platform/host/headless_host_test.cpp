/*
 * A host with a fixed frame length runs the world, and small logging behaviours record what their
 * Update sees in each step. Scripted pointer events are given in host time, and the host hands
 * each to the frame whose time span covers it. The tests also pin how seconds turn into whole
 * frames, how the host's clock differs from scaled world time, and how slicing splits one host
 * frame into several world steps.
 */
#include "platform/host/headless_host.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/base/errors.h"
#include "platform/input/input.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/time/time.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

// Writes "frame:edge@x,y" for each pointer edge its Update sees.
struct PointerLog : Behaviour {
    std::vector<std::string> lines;
    void Update() override {
        // Read during Update, so it is the position after this frame's events were applied.
        const glm::vec2 p = Input::mousePosition();
        const std::string where = "@" + std::to_string(int(p.x)) + "," + std::to_string(int(p.y));
        const std::string frame = std::to_string(Time::frameCount()) + ":";
        if (Input::GetMouseButtonDown(0)) lines.push_back(frame + "down" + where);
        if (Input::GetMouseButtonUp(0)) lines.push_back(frame + "up" + where);
    }
};

class HeadlessHostTest : public ::testing::Test {
  protected:
    HeadlessHost host{0.1f};
};

TEST_F(HeadlessHostTest, ScriptedEventsFeedTheFrameWhoseTimeCoversThem) {
    auto& log = CreateGameObject().AddComponent<PointerLog>();
    // A frame covers the time after its start up to and including its end, so 0.3 belongs to frame
    // 3 and not 4, while 0.0 goes to the first frame. An event without a position leaves the
    // pointer where it was, which is why the release in frame 3 is logged at 10,20.
    host.SetPointerScript({
        {0.55, false, std::nullopt},     // frame 6 (0.5, 0.6]
        {0.0, true, glm::vec2(10, 20)},  // frame 1; out of order on purpose
        {0.3, false, std::nullopt},      // frame 3 ends at 0.3 exactly
        {0.5, true, glm::vec2(30, 40)},  // frame 5
    });
    host.RunFrames(7);
    EXPECT_THAT(log.lines, ElementsAre("1:down@10,20", "3:up@10,20", "5:down@30,40", "6:up@30,40"));
    EXPECT_EQ(host.framesRun(), 7);
    EXPECT_NEAR(host.hostTime(), 0.7, 1e-6);
}

TEST_F(HeadlessHostTest, HostTimeIgnoresTheTimeScale) {
    Time::SetTimeScale(0.0f);
    host.RunSeconds(1.0);
    EXPECT_EQ(host.framesRun(), 10);
    EXPECT_EQ(Time::time(), 0.0f);
    // 0.25 / 0.1 is 2.5 frames, so three run and the total goes from 10 to 13.
    host.RunSeconds(0.25);  // rounds up to whole frames
    EXPECT_EQ(host.framesRun(), 13);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
}

TEST(HeadlessHostFrameTest, RunSecondsCountsFramesOfLengthsNotExactInBinary) {
    // As a double, 0.01f is slightly below 0.01, so 0.8 / delta comes out just above 80 and plain
    // rounding up would run an 81st frame. 0.02f does the same at 40, while 0.1f errs the other
    // way, just under 8.
    for (const float delta : {0.01f, 0.1f, 0.02f}) {
        SCOPED_TRACE(delta);
        HeadlessHost host{delta};
        host.RunSeconds(0.8);
        EXPECT_EQ(host.framesRun(), static_cast<int>(std::lround(0.8 / delta)));
    }
}

TEST_F(HeadlessHostTest, RunUntilStopsWhenTheConditionHolds) {
    EXPECT_TRUE(host.RunUntil([] { return Time::frameCount() == 4; }, 100));
    EXPECT_EQ(host.framesRun(), 4);
    // A condition that never holds uses up the limit of 3 frames, taking the total from 4 to 7.
    EXPECT_FALSE(host.RunUntil([] { return false; }, 3));
    EXPECT_EQ(host.framesRun(), 7);
}

// Each Update's frame number, delta and whether the pointer is held.
struct StepLog : Behaviour {
    std::vector<std::string> lines;
    void Update() override {
        char line[64];
        std::snprintf(line, sizeof line, "%d:%.3f%s%s", Time::frameCount(), Time::deltaTime(),
                      Input::GetMouseButtonDown(0) ? " down" : "", Input::GetMouseButton(0) ? " held" : "");
        lines.push_back(line);
    }
};

TEST_F(HeadlessHostTest, SlicingRunsALongFrameAsEqualStepsWithItsPressInTheFirst) {
    auto& log = CreateGameObject().AddComponent<StepLog>();
    host.SetSlicing(true);
    // The press falls inside the first frame and has no release, so the button stays held in all
    // later steps.
    host.SetPointerScript({{0.05, true, std::nullopt}});
    host.RunFrames(2);
    // Each 0.1 s frame is five world steps of 0.02 s; the press is an edge in the first only.
    std::vector<std::string> expected = {"1:0.020 down held"};
    for (int step = 2; step <= 10; ++step)
        expected.push_back(std::to_string(step) + ":0.020 held");
    EXPECT_EQ(log.lines, expected);
    // Host frames are counted here, not world steps: Time::frameCount has reached 10 by now.
    EXPECT_EQ(host.framesRun(), 2);
    EXPECT_NEAR(host.hostTime(), 0.2, 1e-6);
    EXPECT_NEAR(Time::time(), 0.2f, 1e-5f);
}

// Uses no fixture, because a host that already exists would bring its own world and defeat the
// second check.
TEST(HeadlessHostSetupTest, RefusesANonPositiveFrameDelta) {
    EXPECT_THROW(HeadlessHost{0.0f}, InvalidOperationError);
    EXPECT_FALSE(World::Exists());
}

}  // namespace
}  // namespace engine
