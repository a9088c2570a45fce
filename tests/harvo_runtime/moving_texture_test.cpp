/*
 * Scrolls a texture offset on a renderer and compares it with speed multiplied by elapsed time.
 * The fixture gives the renderer a shared material and keeps its own pointer to it, so a test can
 * tell the renderer's current material from the original.
 */
#include "harvo_runtime/moving_texture.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/time/time.h"
#include "tests/support/test_world.h"

namespace {

class MovingTextureTest : public ::testing::Test {
  protected:
    MovingTexture& Make(glm::vec2 offset, std::string textureName = "_BaseMap") {
        engine::GameObject& go = world.Create("Belt");
        renderer = &go.AddComponent<engine::MeshRenderer>();
        renderer->SetSharedMaterial(shared);
        MovingTexture& moving = go.AddComponent<MovingTexture>();
        moving.mainRenderer = renderer;
        moving.offset = offset;
        moving.textureName = std::move(textureName);
        return moving;
    }

    engine::TestWorld world;
    std::shared_ptr<engine::Material> shared = std::make_shared<engine::Material>();
    engine::MeshRenderer* renderer = nullptr;
};

// One physics step of slack either way: the steps that fit into the frames stepped.
constexpr float kStepSlack = 0.5f * 0.021f;

// At 0.5 per second the offset is about 1.0 after 2 s and 2.0 after 4 s; a wrapping offset would
// have dropped back towards 0. The original material stays at zero because the scrolling goes to
// the copy that the renderer now holds.
TEST_F(MovingTextureTest, ScrollsAtItsSpeedWithoutWrappingOnItsOwnCopy) {
    Make({0.5f, 0.0f});
    world.StepSeconds(2.0);
    const glm::vec2 moved = renderer->sharedMaterial()->GetTextureOffset("_BaseMap");
    EXPECT_NEAR(moved.x, 1.0f, kStepSlack);
    EXPECT_EQ(moved.y, 0.0f);
    EXPECT_EQ(shared->GetTextureOffset("_BaseMap"), glm::vec2(0.0f));
    world.StepSeconds(2.0);
    EXPECT_NEAR(renderer->sharedMaterial()->GetTextureOffset("_BaseMap").x, 2.0f, kStepSlack);
}

TEST_F(MovingTextureTest, StandsStillWhileTimeIsStoppedAndMovesTheNamedTexture) {
    MovingTexture& moving = Make({0.0f, -1.0f}, "_DetailMap");
    world.StepSeconds(0.5);
    const glm::vec2 before = moving.scrolled();
    world.SetTimeScale(0.0f);
    world.StepSeconds(1.0);
    EXPECT_EQ(moving.scrolled(), before);
    EXPECT_EQ(renderer->sharedMaterial()->GetTextureOffset("_DetailMap"), before);
    // About -0.5 is expected after half a second at -1 per second. The looser bound leaves room
    // for step timing and makes sure the comparisons above were not between two zeros.
    EXPECT_LT(before.y, -0.4f);
}

}  // namespace
