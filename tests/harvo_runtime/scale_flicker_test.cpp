/*
 * Checks that a blink enlarges a body by a factor and then gives back its original scale, even
 * when blinks follow or interrupt each other. The starting scale (2, 1, 1) is uneven, so the axes
 * can be told apart.
 */
#include "harvo_runtime/scale_flicker.h"

#include <gtest/gtest.h>

#include "platform/scene/game_object.h"
#include "tests/support/test_world.h"

namespace {

class ScaleFlickerTest : public ::testing::Test {
  protected:
    engine::TestWorld world{0.05f};  // two frames a phase
    engine::Transform* body = nullptr;

    ScaleFlicker& Make() {
        engine::GameObject& go = world.Create("Body");
        body = &go.transform();
        body->SetLocalScale({2, 1, 1});
        auto& flicker = go.AddComponent<ScaleFlicker>();
        flicker.mainRenderer = body;
        flicker.targetScale = 1.5f;
        return flicker;
    }
};

TEST_F(ScaleFlickerTest, BlinksInARowDoNotCompound) {
    for (bool resetWhenStart : {false, true}) {
        SCOPED_TRACE(resetWhenStart ? "restarted mid-blink" : "one after the other");
        world.Restart(0.05f);
        ScaleFlicker& flicker = Make();
        flicker.resetWhenStart = resetWhenStart;
        world.Step();

        flicker.Blink();
        world.Step();
        if (!resetWhenStart) world.StepSeconds(1.0);
        flicker.Blink();  // mid on-phase when restarted
        world.Step();
        // 1.5 times (2, 1, 1) is (3, 1.5, 1.5). Taking the enlarged body as the base would give
        // (4.5, 2.25, 2.25).
        EXPECT_EQ(body->localScale(), glm::vec3(3, 1.5f, 1.5f));
        world.StepSeconds(1.0);
        EXPECT_EQ(body->localScale(), glm::vec3(2, 1, 1));
    }
}

TEST_F(ScaleFlickerTest, AResetBeforeTheFirstFrameKeepsTheScale) {
    ScaleFlicker& flicker = Make();
    // No step has run yet, so Reset must not overwrite the authored scale with a default.
    flicker.Reset();
    EXPECT_EQ(body->localScale(), glm::vec3(2, 1, 1));
}

}  // namespace
