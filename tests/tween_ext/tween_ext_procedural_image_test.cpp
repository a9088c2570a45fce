#include "tween_ext/tween_ext_procedural_image.h"

#include <gtest/gtest.h>

#include "platform/base/errors.h"
#include "platform/scene/game_object.h"
#include "platform/tween/tween_descr.h"
#include "platform/ui/procedural_image.h"
#include "tests/support/test_world.h"

namespace {

class TweenExtProceduralImageTest : public ::testing::Test {
  protected:
    engine::TestWorld world{0.05f};
    engine::GameObject& go = world.Create("Bar");
    engine::ProceduralImage& image = go.AddComponent<engine::ProceduralImage>();
};

TEST_F(TweenExtProceduralImageTest, TweenFillRunsFromTheCurrentFillToTheEndInASecond) {
    image.SetFillAmount(0.8f);
    const engine::TweenDescr tween = TweenExtProceduralImage::TweenFill(&image, 0.2f);
    EXPECT_EQ(tween.duration(), 1.0f);
    EXPECT_EQ(tween.target().Get(), &go);
    world.StepSeconds(0.5);
    EXPECT_NEAR(image.fillAmount(), 0.5f, 1e-4f);
    world.StepSeconds(0.5);
    EXPECT_NEAR(image.fillAmount(), 0.2f, 1e-6f);
    EXPECT_FALSE(tween);
}

TEST_F(TweenExtProceduralImageTest, TheCallerChainsOntoTheDescriptorAndTheImageClamps) {
    image.SetFillAmount(0.5f);
    bool done = false;
    TweenExtProceduralImage::TweenFill(&image, 3.0f).setTime(0.2f).setOnComplete([&] { done = true; });
    world.StepSeconds(0.2);
    EXPECT_TRUE(done);
    EXPECT_EQ(image.fillAmount(), 1.0f);
}

TEST_F(TweenExtProceduralImageTest, TheTweenEndsWithTheImagesObject) {
    const engine::TweenDescr tween = TweenExtProceduralImage::TweenFill(&image, 0.0f);
    engine::DestroyImmediate(go);
    world.Step();
    EXPECT_FALSE(tween);
}

TEST_F(TweenExtProceduralImageTest, AMissingImageIsRefused) {
    EXPECT_THROW(TweenExtProceduralImage::TweenFill(nullptr, 1.0f), engine::NullReferenceError);
}

}  // namespace
