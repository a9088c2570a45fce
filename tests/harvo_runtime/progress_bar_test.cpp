/*
 * Checks how a bar turns a value and a range into a ratio, and when it draws that ratio: at once,
 * or eased over time. RecordingBar overrides the three UI hooks and logs their calls, so the tests
 * read counts and drawn ratios. The fixture creates a fresh bar before each test, and creation
 * already draws once, so the log starts with 0.5. The animation tests then step the world by hand.
 */
#include "harvo_runtime/progress_bar.h"

#include <vector>

#include <gtest/gtest.h>

#include "platform/scene/game_object.h"
#include "tests/support/test_world.h"

namespace {

/// A bar that notes what the base hands it.
class RecordingBar : public ProgressBar {
  public:
    int inits = 0;
    int ends = 0;
    std::vector<float> drawn;

    // Drawn ratios lie between 0 and 1, so -1 can stand for nothing drawn yet.
    float last() const { return drawn.empty() ? -1.0f : drawn.back(); }

  protected:
    void InitUI() override { ++inits; }
    void UpdateUI(float ratio) override { drawn.push_back(ratio); }
    void UpdateUIEnd() override { ++ends; }
};

class ProgressBarTest : public ::testing::Test {
  protected:
    engine::TestWorld world;
    RecordingBar* bar = nullptr;

    void SetUp() override { bar = &world.Create("Bar").AddComponent<RecordingBar>(); }
};

TEST_F(ProgressBarTest, IsSetUpOnceWhenCreated) {
    EXPECT_EQ(bar->inits, 1);
    EXPECT_EQ(bar->data.min, 0.0f);
    EXPECT_EQ(bar->data.max, 1.0f);
    EXPECT_EQ(bar->value(), 0.5f);
    EXPECT_EQ(bar->drawn, std::vector<float>{0.5f});
    bar->SetMinMax(0.0f, 10.0f);
    // A second Init must neither run the setup hook again nor put back the default range, so max
    // stays 10.
    bar->Init();
    EXPECT_EQ(bar->inits, 1);
    EXPECT_EQ(bar->data.max, 10.0f);
}

TEST_F(ProgressBarTest, SetProgressClampsTheValueAndDrawsItsRatio) {
    struct Case {
        float min, max, input, value, ratio;
    };
    // In the range -4 to 4, the value 2 gives (2 + 4) / 8 = 0.75. The empty range 3 to 3 clamps 7
    // to 3 and gives ratio 0 instead of dividing by zero.
    for (const Case& c : {Case{0, 1, 2, 1, 1}, Case{0, 1, -3, 0, 0}, Case{0, 10, 5, 5, 0.5f},
                          Case{-4, 4, 2, 2, 0.75f}, Case{3, 3, 7, 3, 0}}) {
        bar->SetMinMax(c.min, c.max);
        bar->SetProgress(c.input);
        EXPECT_EQ(bar->value(), c.value) << c.min << ".." << c.max << " set " << c.input;
        EXPECT_EQ(bar->last(), c.ratio) << c.min << ".." << c.max << " set " << c.input;
    }
}

TEST_F(ProgressBarTest, ANewRangeDoesNotClampTheValueAgain) {
    bar->SetProgress(0.9f);
    bar->SetMinMax(0.0f, 0.5f);
    EXPECT_EQ(bar->value(), 0.9f);
    // The value stays above the new max, and the ratio is clamped when read: 0.9 / 0.5 = 1.8
    // becomes 1.
    EXPECT_EQ(bar->data.ratio(), 1.0f);
}

TEST(ProgressDataTest, PropertiesClampWhatIsWritten) {
    ProgressData data;
    data.min = 2.0f;
    data.max = 6.0f;
    data.currentValue(9.0f);
    EXPECT_EQ(data.currentValue(), 6.0f);
    data.currentValue(-1.0f);
    EXPECT_EQ(data._value, 2.0f);
    // Writing a ratio sets the value within the range: 2 + 0.25 * (6 - 2) = 3.
    data.ratio(0.25f);
    EXPECT_EQ(data._value, 3.0f);
    data.ratio(4.0f);
    EXPECT_EQ(data._value, 6.0f);
    EXPECT_EQ(data.ratio(), 1.0f);
    data.max = data.min;
    EXPECT_EQ(data.ratio(), 0.0f);
}

TEST_F(ProgressBarTest, AnimateProgressEasesFromWhatIsDrawnToTheNewRatio) {
    bar->SetProgress(0.2f);
    const engine::TweenDescr descr = bar->AnimateProgress(3.0f);  // clamped to 1
    // The value takes its target at once; the drawn ratio is what eases.
    EXPECT_EQ(bar->value(), 1.0f);
    EXPECT_EQ(descr.id(), static_cast<int>(bar->mainTween));
    EXPECT_EQ(descr.from().x, 0.2f);
    EXPECT_EQ(descr.to().x, 1.0f);
    world.Step();
    EXPECT_GT(bar->last(), 0.2f);
    world.StepSeconds(0.25);
    EXPECT_GT(bar->last(), 0.8f);  // ease-out: most of the way by half time
    EXPECT_LT(bar->last(), 1.0f);
    world.StepSeconds(0.3);
    EXPECT_EQ(bar->last(), 1.0f);
    EXPECT_EQ(bar->ends, 1);
    // Starts at 2 because the first two draws, 0.5 at creation and 0.2 from SetProgress, come
    // before the animation and go down.
    for (size_t i = 2; i < bar->drawn.size(); ++i)
        EXPECT_GE(bar->drawn[i], bar->drawn[i - 1]);
}

TEST_F(ProgressBarTest, ANewAnimationReplacesTheRunningOne) {
    bar->SetProgress(0.0f);
    bar->AnimateProgress(1.0f);
    world.StepSeconds(0.2);
    const float reached = bar->last();
    EXPECT_EQ(bar->AnimateProgress(0.0f).from().x, reached);  // carries on from what was drawn
    world.Step();
    EXPECT_LT(bar->last(), reached);
    world.StepSeconds(0.6);
    EXPECT_EQ(bar->last(), 0.0f);
    // The replaced animation must not report an end, so the count is 1, not 2.
    EXPECT_EQ(bar->ends, 1);
}

TEST_F(ProgressBarTest, SetProgressStopsAnAnimationWithoutItsEnd) {
    bar->AnimateProgress(1.0f);
    world.StepSeconds(0.2);
    bar->SetProgress(0.1f);
    const size_t draws = bar->drawn.size();
    world.StepSeconds(0.6);
    EXPECT_EQ(bar->drawn.size(), draws);
    EXPECT_EQ(bar->last(), 0.1f);
    EXPECT_EQ(bar->ends, 0);
}

}  // namespace
