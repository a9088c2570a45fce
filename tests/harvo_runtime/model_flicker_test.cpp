/*
 * Blinks a model that starts shown and one that starts hidden, so the checks show that the flicker
 * inverts the starting flag instead of forcing one value.
 */
#include "harvo_runtime/model_flicker.h"

#include <gtest/gtest.h>

#include "platform/scene/game_object.h"
#include "tests/support/test_world.h"

namespace {

TEST(ModelFlickerTest, TheOnPhasesTurnTheObjectsActiveFlagOverAndTheOffPhasesRestoreIt) {
    for (bool shown : {true, false}) {
        SCOPED_TRACE(shown ? "shown at first" : "hidden at first");
        engine::TestWorld world{0.05f};  // two frames a phase
        engine::GameObject& model = world.Create("Model");
        model.SetActive(shown);
        auto& flicker = world.Create("Blinker").AddComponent<ModelFlicker>();
        flicker.go = &model;
        world.Step();

        flicker.Blink();
        world.Step();
        EXPECT_EQ(model.activeSelf(), !shown);
        world.Step();
        EXPECT_EQ(model.activeSelf(), shown);
        world.Step(2);
        EXPECT_EQ(model.activeSelf(), !shown);
        // A further second is 20 frames of 0.05 s, after which the model has its starting flag
        // back.
        world.StepSeconds(1.0);
        EXPECT_EQ(model.activeSelf(), shown);
    }
}

}  // namespace
