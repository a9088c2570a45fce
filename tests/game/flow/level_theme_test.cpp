/*
 * Checks that a level's theme colours reach the main camera on the first frame and not before.
 */
#include "game/flow/level_theme.h"

#include <gtest/gtest.h>

#include "platform/camera/camera.h"
#include "platform/scene/game_object.h"
#include "tests/support/test_world.h"

namespace {

TEST(LevelThemeTest, TheLevelGivesTheMainCameraItsSkyWhenItStarts) {
    engine::TestWorld world;
    engine::GameObject& eye = world.Create("Main Camera");
    eye.tag = "MainCamera";
    auto& camera = eye.AddComponent<engine::Camera>();
    auto& theme = world.Create("Level Theme").AddComponent<LevelTheme>();
    // Set before the first step, since the camera is expected to have these colours right after it
    // in place of its own.
    theme.skyColor = {0.1f, 0.1f, 0.3f};
    theme.horizonColor = {0.4f, 0.3f, 0.6f};
    EXPECT_EQ(camera.skyColor, glm::vec3(0.62f, 0.74f, 0.98f));  // until the level's first frame
    world.Step();
    EXPECT_EQ(camera.skyColor, glm::vec3(0.1f, 0.1f, 0.3f));
    EXPECT_EQ(camera.horizonColor, glm::vec3(0.4f, 0.3f, 0.6f));
}

}  // namespace
