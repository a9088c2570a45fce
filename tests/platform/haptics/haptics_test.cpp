/*
 * Pulses are fired through the static Haptics interface and observed in three places: the
 * counters, the captured log and a host hook that stands in for the device. Counting and logging
 * happen even when the hook is absent, switched off or throwing; just the call to the hook depends
 * on those. Since that state is global, the fixture puts it back to defaults around each test.
 */
#include "platform/haptics/haptics.h"

#include <stdexcept>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/base/log.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

class HapticsTest : public ::testing::Test {
  protected:
    // Resetting before as well as after guards against state left by other tests in the same
    // process.
    HapticsTest() { Reset(); }
    ~HapticsTest() override { Reset(); }
    static void Reset() {
        Haptics::ResetCount();
        // An empty function removes the hook. The tests' hooks capture locals by reference, so one
        // left in place would dangle once its test body returned.
        Haptics::SetHostHook({});
        Haptics::SetEnabled(true);
    }
};

TEST_F(HapticsTest, CountsAndLogsEveryPulse) {
    LogCapture log;
    Haptics::Pulse();
    Haptics::Pulse(HapticStrength::Medium);
    Haptics::Pulse(HapticStrength::Light);
    Haptics::Pulse(HapticStrength::Heavy);

    EXPECT_EQ(Haptics::PulseCount(), 4);
    EXPECT_EQ(Haptics::PulseCount(HapticStrength::Medium), 2) << "medium is what a bare Pulse gives";
    EXPECT_EQ(Haptics::PulseCount(HapticStrength::Light), 1);
    std::vector<std::string> lines;
    // Keeps Info lines alone, so a message at another level can't upset the exact list below.
    for (const LogLine& line : log.Lines())
        if (line.level == LogLevel::Info) lines.push_back(line.text);
    EXPECT_THAT(lines, ElementsAre("haptic: medium", "haptic: medium", "haptic: light", "haptic: heavy"));

    // One reset clears the total and the count of each strength.
    Haptics::ResetCount();
    EXPECT_EQ(Haptics::PulseCount(), 0);
    EXPECT_EQ(Haptics::PulseCount(HapticStrength::Heavy), 0);
}

TEST_F(HapticsTest, TheHostHookFeelsEachPulse) {
    std::vector<HapticStrength> felt;
    Haptics::SetHostHook([&](HapticStrength s) { felt.push_back(s); });
    Haptics::Pulse(HapticStrength::Heavy);
    Haptics::Pulse();
    EXPECT_THAT(felt, ElementsAre(HapticStrength::Heavy, HapticStrength::Medium));

    Haptics::SetHostHook({});
    Haptics::Pulse();
    // Still two after the third pulse, because the hook was taken away before it.
    EXPECT_EQ(felt.size(), 2u);
    EXPECT_EQ(Haptics::PulseCount(), 3) << "pulses count with or without a host";
}

TEST_F(HapticsTest, WithVibrationOffNothingIsFeltButPulsesStillCount) {
    LogCapture log;
    int felt = 0;
    Haptics::SetHostHook([&](HapticStrength) { ++felt; });
    Haptics::SetEnabled(false);
    Haptics::Pulse(HapticStrength::Light);
    EXPECT_EQ(felt, 0);
    EXPECT_EQ(Haptics::PulseCount(), 1);
    EXPECT_EQ(log.Lines().back().text, "haptic: light (vibration off)");
    // The hook survived being switched off, so it is felt again without being set a second time.
    Haptics::SetEnabled(true);
    Haptics::Pulse();
    EXPECT_EQ(felt, 1);
}

TEST_F(HapticsTest, AFailingHookIsLoggedAndGoesNoFurther) {
    Haptics::SetHostHook([](HapticStrength) { throw std::runtime_error("no vibration motor"); });
    LogCapture log;
    EXPECT_NO_THROW(Haptics::Pulse());
    EXPECT_TRUE(log.Contains("haptic host hook threw: no vibration motor"));
    // The pulse counts even though its hook threw.
    EXPECT_EQ(Haptics::PulseCount(), 1);
}

TEST_F(HapticsTest, StrengthsHaveNamesAndVibrationLengths) {
    EXPECT_EQ(HapticStrengthName(HapticStrength::Light), "light");
    EXPECT_EQ(HapticStrengthName(HapticStrength::Heavy), "heavy");
    // The order of the lengths is the rule here; the exact milliseconds are free to change.
    EXPECT_LT(Haptics::VibrationMilliseconds(HapticStrength::Light),
              Haptics::VibrationMilliseconds(HapticStrength::Medium));
    EXPECT_LT(Haptics::VibrationMilliseconds(HapticStrength::Medium),
              Haptics::VibrationMilliseconds(HapticStrength::Heavy));
}

}  // namespace
}  // namespace engine
