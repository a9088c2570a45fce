// The text, post-processing volume and UI image families.
#include <gtest/gtest.h>

#include "platform/base/errors.h"
#include "platform/post/volume.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/text_mesh.h"
#include "tests/support/test_world.h"
#include "tests/support/vector_near.h"
#include "tween_ext/tween_ext_rendering.h"
#include "tween_ext/tween_ext_text.h"
#include "tween_ext/tween_ext_ui.h"

namespace {

using engine::testing::IsNear;

using glm::vec2;
using glm::vec4;

// The fixture advances time in frames of 0.05 s, so one Step is a twentieth of a one-second tween.
// Members initialise in declaration order, so world has to stay above label, which is created
// through it.
class TweenExtTextTest : public ::testing::Test {
  protected:
    engine::TestWorld world{0.05f};
    engine::Text& label = world.Create("Label").AddComponent<engine::Text>();
};

TEST_F(TweenExtTextTest, TheAlphaFormsKeepTheColourAndTheRangeStartsLow) {
    label.color = vec4(0.5f, 0.5f, 0.0f, 0.0f);
    const engine::TweenDescr tween = TweenExtText::TweenAlpha(&label, 1.0f);
    EXPECT_EQ(tween.duration(), 1.0f);
    EXPECT_EQ(tween.target().Get(), &label.gameObject());
    world.StepSeconds(1.0);
    EXPECT_THAT(label.color, IsNear(vec4(0.5f, 0.5f, 0.0f, 1.0f), 1e-4f));
    // The range form starts at x, not at the current alpha of 1: one frame into its second gives
    // 0.2 + 0.4 * 0.05 = 0.22.
    TweenExtText::TweenAlpha(&label, vec2(0.2f, 0.6f));
    world.Step();
    EXPECT_NEAR(label.color.a, 0.22f, 1e-3f);
    world.StepSeconds(1.0);
    TweenExtText::TweenColor(&label, vec4(0, 0, 1, 1));
    world.StepSeconds(1.0);
    EXPECT_THAT(label.color, IsNear(vec4(0, 0, 1, 1), 1e-4f));
}

TEST(TweenExtTextMeshTest, ThreeDLabelsTakeTheSameColourAndAlphaForms) {
    engine::TestWorld world{0.05f};
    engine::TextMesh& label = world.Create("Rank").AddComponent<engine::TextMesh>();
    label.color = vec4(1.0f, 0.8f, 0.2f, 0.9f);
    // The alpha of 0.9 lies outside this range, so it shows when the tween first writes. One frame
    // then gives 0.5 * 0.05 = 0.025.
    const engine::TweenDescr tween = TweenExtText::TweenAlpha(&label, vec2(0.0f, 0.5f));
    EXPECT_EQ(tween.duration(), 1.0f);
    EXPECT_EQ(tween.target().Get(), &label.gameObject());
    EXPECT_EQ(label.color.a, 0.9f);  // untouched until the first update
    world.Step();
    EXPECT_NEAR(label.color.a, 0.025f, 1e-4f);
    world.StepSeconds(1.0);
    EXPECT_THAT(label.color, IsNear(vec4(1.0f, 0.8f, 0.2f, 0.5f), 1e-4f));
    // setTime shortens the run to four frames. The last update lands on the end value itself,
    // which is why the check below is exact.
    TweenExtText::TweenAlpha(&label, 1.0f).setTime(0.2f);
    world.StepSeconds(0.2);
    EXPECT_EQ(label.color.a, 1.0f);
    TweenExtText::TweenColor(&label, vec4(0, 0, 0, 0));
    world.StepSeconds(1.0);
    EXPECT_THAT(label.color, IsNear(vec4(0, 0, 0, 0), 1e-4f));
    // TweenAlpha is overloaded for both label types, so the null needs a cast to pick one.
    EXPECT_THROW(TweenExtText::TweenAlpha(static_cast<engine::TextMesh*>(nullptr), 1.0f),
                 engine::NullReferenceError);
}

class TweenExtRenderingTest : public ::testing::Test {
  protected:
    engine::TestWorld world{0.05f};
    engine::Volume& volume = world.Create("Post").AddComponent<engine::Volume>();
};

TEST_F(TweenExtRenderingTest, TheWeightRunsFromNowOrAcrossTheRangeInHalfASecond) {
    volume.weight = 1.0f;
    const engine::TweenDescr tween = TweenExtRendering::TweenWeight(&volume, 0.0f);
    EXPECT_EQ(tween.duration(), 0.5f);
    world.StepSeconds(0.25);
    EXPECT_NEAR(volume.weight, 0.5f, 1e-4f);
    world.StepSeconds(0.25);
    EXPECT_NEAR(volume.weight, 0.0f, 1e-6f);
    // A frame is a tenth of this half-second run, so the first update gives 0.4 + 0.4 * 0.1 =
    // 0.44, whatever weight the previous tween left.
    TweenExtRendering::TweenWeight(&volume, vec2(0.4f, 0.8f));
    world.Step();
    EXPECT_NEAR(volume.weight, 0.44f, 1e-4f);
}

class TweenExtUITest : public ::testing::Test {
  protected:
    engine::TestWorld world{0.05f};
    engine::Image& image = world.Create("Image").AddComponent<engine::Image>();
};

TEST_F(TweenExtUITest, FillRangeAndAlphaForms) {
    image.SetFillAmount(0.9f);
    TweenExtUI::TweenFill(&image, vec2(0.0f, 1.0f));
    world.Step();
    EXPECT_NEAR(image.fillAmount(), 0.05f, 1e-4f);
    image.color = vec4(1, 0, 0, 1);
    // The fill tween has run for just one frame and continues beside this one. They write
    // different properties, so neither disturbs the other's result.
    TweenExtUI::TweenAlpha(&image, vec2(0.0f, 0.5f));
    world.StepSeconds(1.0);
    EXPECT_THAT(image.color, IsNear(vec4(1, 0, 0, 0.5f), 1e-4f));
    TweenExtUI::TweenColor(&image, vec4(0, 1, 0, 1));
    world.StepSeconds(1.0);
    EXPECT_THAT(image.color, IsNear(vec4(0, 1, 0, 1), 1e-4f));
}

}  // namespace
