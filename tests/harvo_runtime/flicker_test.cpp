/*
 * Pins down when a Flicker flips, when it calls back and how often it stores its off look. A
 * subclass replaces the two look methods with a counter and a log, and stamps each entry with the
 * frames since the latest mark. The tests set fields once the object has started, blink or reset
 * it, step the world and mostly compare the joined log with an expected line, so order and timing
 * are checked together.
 */
#include "harvo_runtime/flicker.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/scene/game_object.h"
#include "platform/time/time.h"
#include "tests/support/test_world.h"

namespace {

// At 0.025 s a frame, a phase of 0.1 s is four frames and one of 0.05 s is two.
constexpr float kFrame = 0.025f;

// A flicker whose looks are words in a timeline: "on@0.10" is a flip to on 0.1 s after the latest
// Blink, "first" its first update, "now" inside the call itself; "done" is the callback.
class TimelineFlicker : public Flicker {
  public:
    std::vector<std::string> events;
    int stores = 0;

    void StoreState() override { ++stores; }
    void UpdateState() override { Log(stateOn ? "on" : "off"); }

    void Log(const std::string& what) {
        // Frames are counted rather than scaled time, so the stamps keep advancing while the time
        // scale is zero, as the paused test needs.
        const int frames = engine::Time::frameCount() - since;
        char at[32];
        if (frames == 0)
            std::snprintf(at, sizeof at, "now");
        else if (frames == 1)
            std::snprintf(at, sizeof at, "first");
        else
            std::snprintf(at, sizeof at, "%.2f", frames * kFrame);
        events.push_back(what + "@" + at);
    }
    /// Times the events from now on.
    void MarkNow() { since = engine::Time::frameCount(); }
    void BlinkNow() {
        // The mark comes first, so that whatever Blink logs inside the call reads "now".
        MarkNow();
        Blink();
    }

  private:
    int since = 0;
};

std::string Join(const std::vector<std::string>& events) {
    std::string out;
    for (const std::string& e : events)
        out += (out.empty() ? "" : " ") + e;
    return out;
}

class FlickerTest : public ::testing::Test {
  protected:
    engine::TestWorld world{kFrame};

    TimelineFlicker& Make() {
        auto& flicker = world.Create("Blinker").AddComponent<TimelineFlicker>();
        flicker.callback = [&flicker] { flicker.Log("done"); };
        world.Step();  // started: the off look is kept
        return flicker;
    }
};

TEST_F(FlickerTest, ABlinkFlipsOnAndOffAndCallsBackWithTheLastFlip) {
    struct Case {
        const char* name;
        std::optional<int> times;  // none: the defaults
        std::optional<float> duration;
        bool resetWhenStart;
        int secondBlinkAfter;  // frames after the first Blink; 0 for none
        const char* timeline;
    };
    // A finite blink makes 2 * times flips, the last of them (2 * times - 1) * duration after the
    // call: three blinks of 0.05 s end at 5 * 0.05 = 0.25 s.
    const std::vector<Case> cases = {
        {"defaults", {}, {}, false, 0, "on@first off@0.10 on@0.20 off@0.30 done@0.30"},
        {"one blink", 1, 0.1f, false, 0, "on@first off@0.10 done@0.10"},
        {"three fast blinks", 3, 0.05f, false, 0,
         "on@first off@0.05 on@0.10 off@0.15 on@0.20 off@0.25 done@0.25"},
        {"a second Blink while blinking changes nothing", 2, 0.1f, false, 2,
         "on@first off@0.10 on@0.20 off@0.30 done@0.30"},
        {"resetWhenStart calls back at once, and a second Blink starts over", 2, 0.1f, true, 9,
         "off@now done@now on@first off@0.10 on@0.20 "
         "off@now done@now on@first off@0.10 on@0.20 off@0.30 done@0.30"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.Restart(kFrame);
        TimelineFlicker& flicker = Make();
        if (c.times) flicker.times = *c.times;
        if (c.duration) flicker.duration = *c.duration;
        flicker.resetWhenStart = c.resetWhenStart;
        flicker.BlinkNow();
        if (c.secondBlinkAfter > 0) {
            world.Step(c.secondBlinkAfter);
            if (c.resetWhenStart) flicker.MarkNow();  // the timeline starts over with it
            flicker.Blink();
        }
        world.StepSeconds(1.0);
        EXPECT_EQ(Join(flicker.events), c.timeline);
        EXPECT_FALSE(flicker.stateOn);
    }
}

TEST_F(FlickerTest, EachBlinkKeepsTheOffLookAnew) {
    TimelineFlicker& flicker = Make();
    EXPECT_EQ(flicker.stores, 1);  // when it started
    flicker.Blink();
    world.StepSeconds(1.0);
    flicker.Blink();
    // One store when it started and one for each of the two Blinks.
    EXPECT_EQ(flicker.stores, 3);
}

TEST_F(FlickerTest, WithTimesZeroOrLessItFlipsUntilResetAndCallsBackAtOnce) {
    for (int times : {0, -1}) {
        SCOPED_TRACE(times);
        world.Restart(kFrame);
        TimelineFlicker& flicker = Make();
        flicker.times = times;
        flicker.BlinkNow();
        world.StepSeconds(1.0);
        ASSERT_GE(flicker.events.size(), 4u);
        EXPECT_EQ(Join({flicker.events.begin(), flicker.events.begin() + 4}),
                  "on@first done@first off@0.10 on@0.20");
        // The first update flips once and every 0.1 s up to 1.00 adds another, 1 + 10 in all; the
        // eleventh, being odd, is an on.
        EXPECT_EQ(flicker.events.size(), 12u);  // 11 flips in 1 s, one callback
        EXPECT_EQ(flicker.events.back(), "on@1.00");

        flicker.Reset();
        // Counted after Reset, which itself logs an off and a done.
        const size_t afterReset = flicker.events.size();
        world.StepSeconds(1.0);
        EXPECT_EQ(flicker.events.size(), afterReset);
        EXPECT_FALSE(flicker.stateOn);
    }
}

TEST_F(FlickerTest, ResetShowsTheOffLookAndCallsBackWhetherOrNotABlinkRuns) {
    TimelineFlicker& flicker = Make();
    flicker.MarkNow();
    flicker.Reset();
    EXPECT_EQ(Join(flicker.events), "off@now done@now");

    flicker.events.clear();
    flicker.BlinkNow();
    world.Step();
    flicker.Reset();
    world.StepSeconds(1.0);  // the cut-off blink neither flips nor completes any more
    EXPECT_EQ(Join(flicker.events), "on@first off@first done@first");
    EXPECT_FALSE(flicker.stateOn);
}

TEST_F(FlickerTest, IgnoringTheTimeScaleKeepsBlinkingWhilePausedButTheCallbackWaits) {
    TimelineFlicker& flicker = Make();
    flicker.ignoreTimeScale = true;
    world.SetTimeScale(0.0f);
    flicker.BlinkNow();
    world.StepSeconds(1.0);
    // Four flips but no done: the flips run on unscaled time, while the callback waits on scaled
    // time, which stands still here.
    EXPECT_EQ(Join(flicker.events), "on@first off@0.10 on@0.20 off@0.30");

    world.SetTimeScale(1.0f);
    world.StepSeconds(1.0);
    // The fifth entry must be the callback; its time is left open.
    ASSERT_EQ(flicker.events.size(), 5u);
    EXPECT_EQ(flicker.events.back().substr(0, 5), "done@");
}

}  // namespace
