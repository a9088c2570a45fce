/*
 * Blinks a component by hand in a world stepped 0.05 s at a time, and checks one image's colour
 * together with the scale of a separate object. One blink runs to its end and the next is cut
 * short.
 */
#include "game/feedback/fever_bar_flicker.h"

#include <gtest/gtest.h>

#include "platform/scene/game_object.h"
#include "platform/ui/procedural_image.h"
#include "tests/support/test_world.h"

namespace {

TEST(FeverBarFlickerTest, WhileOnTheImageTakesTheColourAndTheObjectGrowsThenBothReturn) {
    engine::TestWorld world{0.05f};  // two frames a phase
    engine::GameObject& bar = world.Create("Bar");
    bar.transform().SetLocalScale({2, 1, 1});
    auto& image = world.Create("Fill").AddComponent<engine::ProceduralImage>();
    image.color = {0, 0, 1, 1};
    auto& flicker = bar.AddComponent<FeverBarFlicker>();
    flicker.mPImage = &image;
    flicker.color = {1, 0, 0, 1};
    // Multiplies the starting scale on each axis, so (2, 1, 1) becomes (3, 1.5, 1.5).
    flicker.scaleBy = 1.5f;
    world.Step();

    flicker.Blink();
    world.Step();
    EXPECT_EQ(image.color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(bar.transform().localScale(), glm::vec3(3, 1.5f, 1.5f));
    world.Step();
    EXPECT_EQ(image.color, glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(bar.transform().localScale(), glm::vec3(2, 1, 1));

    flicker.Blink();
    world.Step();
    // No step follows, so the reset itself has to restore both values.
    flicker.Reset();
    EXPECT_EQ(image.color, glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(bar.transform().localScale(), glm::vec3(2, 1, 1));
}

}  // namespace
