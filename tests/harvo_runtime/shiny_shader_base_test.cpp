/*
 * Checks that a highlight's setters and edge tweens write to a material copy of its own object.
 * The fixture gives two objects one shared material, so a write that reached it would show on the
 * neighbour as well. An edge tween sets its start value at once, runs as the world steps and hides
 * the object when it ends, and each edge has its own tween to replace.
 */
#include "harvo_runtime/shiny_shader_base.h"

#include <memory>

#include <gtest/gtest.h>

#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/game_object.h"
#include "tests/support/test_world.h"

namespace {

class ShinyShaderBaseTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::GameObject& go = world.Create("Shine");
        go.AddComponent<engine::MeshRenderer>().SetSharedMaterial(shared);
        engine::GameObject& other = world.Create("Neighbour");
        other.AddComponent<engine::MeshRenderer>().SetSharedMaterial(shared);
        // Added last, so the renderer and its material are already in place when the component
        // wakes.
        shiny = &go.AddComponent<ShinyShaderBase>();
    }

    engine::TestWorld world{0.01f};
    std::shared_ptr<engine::Material> shared = std::make_shared<engine::Material>("Lit", "Highlight");
    ShinyShaderBase* shiny = nullptr;
};

TEST_F(ShinyShaderBaseTest, AccessorsWriteTheNamedPropertiesOfItsOwnCopyOnly) {
    shiny->SetEdgeStart(0.1f);
    shiny->SetEdgeEnd(0.2f);
    shiny->SetTexOffset(0.3f);
    shiny->SetTexRotation(45.0f);
    shiny->SetMainColor({1, 0.5f, 0, 1});
    // Read after the setters, when the renderer holds the copy in place of the shared material.
    const auto mine = shiny->gameObject().GetComponent<engine::MeshRenderer>()->sharedMaterial();
    EXPECT_NE(mine, shared);
    EXPECT_EQ(mine->GetFloat("EDGE_1"), 0.1f);
    EXPECT_EQ(mine->GetFloat("EDGE_2"), 0.2f);
    EXPECT_EQ(mine->GetFloat("TEXTURE_OFFSET"), 0.3f);
    EXPECT_EQ(mine->GetFloat("TEXTURE_ROTATION"), 45.0f);
    EXPECT_EQ(mine->GetColor("MAIN_COLOR"), glm::vec4(1, 0.5f, 0, 1));
    mine->SetFloat("EDGE_1", 0.7f);  // nothing cached
    EXPECT_EQ(shiny->edgeStart(), 0.7f);
    // The shared material was made without this property, so its absence shows that no setter
    // wrote there.
    EXPECT_FALSE(shared->HasProperty("EDGE_1"));
    EXPECT_EQ(shiny->_timeScale(), 1.0f);
}

TEST_F(ShinyShaderBaseTest, AnEdgeTweenStartsAtOnceEndsOnItsValueAndHides) {
    shiny->EdgeStart(0.2f, 0.8f).setTime(0.5f);
    EXPECT_EQ(shiny->edgeStart(), 0.2f);
    world.StepSeconds(0.25);
    EXPECT_GT(shiny->edgeStart(), 0.2f);
    EXPECT_LT(shiny->edgeStart(), 0.8f);
    EXPECT_TRUE(shiny->gameObject().activeSelf());
    // 0.25 + 0.3 = 0.55 s, just past the tween's 0.5 s.
    world.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(shiny->edgeStart(), 0.8f);
    EXPECT_FALSE(shiny->gameObject().activeSelf());
}

TEST_F(ShinyShaderBaseTest, ANewEdgeTweenReplacesTheRunningOneOfThatEdgeOnly) {
    shiny->EdgeStart(0.0f, 1.0f).setTime(0.5f);
    shiny->EdgeEnd(0.0f, 1.0f).setTime(2.0f);
    world.StepSeconds(0.25);
    // The first start tween was due to end at 0.5 s and the checks come at 0.75 s. A start edge
    // outside 0.4 to 0.5 would mean that the old tween was still writing, while the end edge runs
    // on until 2 s.
    shiny->EdgeStart(0.4f, 0.5f).setTime(2.0f);
    world.StepSeconds(0.5);  // the replaced tween would have ended and hidden the object by now
    EXPECT_TRUE(shiny->gameObject().activeSelf());
    EXPECT_GE(shiny->edgeStart(), 0.4f);
    EXPECT_LT(shiny->edgeStart(), 0.5f);
    EXPECT_GT(shiny->edgeEnd(), 0.0f);
}

TEST_F(ShinyShaderBaseTest, AHighlightOnAnObjectNotYetWokenStillWritesItsOwnCopy) {
    engine::GameObject& hidden = world.Create("Hidden");
    hidden.SetActive(false);
    hidden.AddComponent<engine::MeshRenderer>().SetSharedMaterial(shared);
    ShinyShaderBase& late = hidden.AddComponent<ShinyShaderBase>();  // no Awake while inactive
    // With no Awake before it, the setter itself has to see to the copy before it writes.
    late.SetEdgeEnd(0.9f);
    EXPECT_EQ(hidden.GetComponent<engine::MeshRenderer>()->sharedMaterial()->GetFloat("EDGE_2"), 0.9f);
    EXPECT_FALSE(shared->HasProperty("EDGE_2"));
}

}  // namespace
