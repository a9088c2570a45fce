/*
 * Checks that a blink recolours a UI image and then puts its own colour back, with the off look
 * read afresh each time.
 */
#include "harvo_runtime/canvas_flicker.h"

#include <gtest/gtest.h>

#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "tests/support/test_world.h"

namespace {

TEST(CanvasFlickerTest, BlinksTheImageColourAndTakesALookChangedBetweenBlinksAsTheNewOff) {
    engine::TestWorld world{0.05f};  // two frames a phase
    engine::GameObject& go = world.Create("Badge");
    auto& image = go.AddComponent<engine::Image>();
    image.color = {0, 0, 1, 1};
    auto& flicker = go.AddComponent<CanvasFlicker>();
    flicker.mainRenderer = &image;
    flicker.toColor = {1, 1, 0, 1};
    world.Step();

    flicker.Blink();
    world.Step();
    EXPECT_EQ(image.color, glm::vec4(1, 1, 0, 1));
    world.StepSeconds(1.0);
    EXPECT_EQ(image.color, glm::vec4(0, 0, 1, 1));

    // The second Blink must store this green as the off look; putting back the blue of the first
    // would fail the last check.
    image.color = {0, 1, 0, 1};
    flicker.Blink();
    world.StepSeconds(1.0);
    EXPECT_EQ(image.color, glm::vec4(0, 1, 0, 1));
}

}  // namespace
