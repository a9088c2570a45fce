/*
 * Checks how renderers share materials and meshes, when they get copies of their own, and which
 * bounds they report. A renderer starts with shared pointers; asking for material(), or for mesh()
 * on the filter, swaps in a private copy that later calls return again. That split between shared
 * and own objects is what most of the ownership checks rest on. The bounds tests place an object
 * through its transform and compare world boxes, for meshes and for sprites.
 */
#include "platform/render/mesh_renderer.h"

#include <memory>

#include <gtest/gtest.h>

#include "platform/render/assets.h"
#include "platform/render/material.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/game_object.h"
#include "tests/support/test_world.h"

namespace engine {
namespace {

class MeshRendererTest : public ::testing::Test {
  protected:
    // Gives every test a registry with an unmodified "Cube", which Piece looks up by name.
    MeshRendererTest() { Assets::Reset(); }

    // A soap piece: a cube drawn with `material`.
    MeshRenderer& Piece(const std::string& name, std::shared_ptr<Material> material) {
        GameObject& piece = world.Create(name);
        // The mesh sits on a separate component of the same object, and the renderer takes its
        // bounds from there.
        piece.AddComponent<MeshFilter>().sharedMesh = Assets::FindMesh("Cube");
        auto& renderer = piece.AddComponent<MeshRenderer>();
        renderer.SetSharedMaterial(std::move(material));
        return renderer;
    }

    TestWorld world;
    std::shared_ptr<Material> soap = std::make_shared<Material>("Lit", "Soap");
};

TEST_F(MeshRendererTest, OwnInstanceLeavesTheSharedMaterialAndOtherRenderersAlone) {
    MeshRenderer& a = Piece("A", soap);
    MeshRenderer& b = Piece("B", soap);

    // The first call makes the copy, so it has to come before the comparisons with soap below.
    const std::shared_ptr<Material> own = a.material();
    own->SetColor(kBaseColor, {1, 0, 0, 1});

    EXPECT_NE(own, soap);
    EXPECT_EQ(own->name, "Soap (Instance)");
    EXPECT_EQ(a.material(), own) << "later calls return the same instance";
    EXPECT_EQ(a.sharedMaterial(), own) << "the renderer now draws with its instance";
    EXPECT_TRUE(a.HasMaterialInstance());
    EXPECT_EQ(soap->GetColor(kBaseColor), glm::vec4(1.0f));
    EXPECT_EQ(b.sharedMaterial(), soap);
    EXPECT_FALSE(b.HasMaterialInstance());
}

TEST_F(MeshRendererTest, SharedMaterialChangesShowOnEveryRendererWithoutAnInstance) {
    MeshRenderer& a = Piece("A", soap);
    MeshRenderer& b = Piece("B", soap);
    MeshRenderer& flickering = Piece("C", soap);
    soap->SetColor(kEmissionColor, {0.5f, 0, 0, 1});
    flickering.material();  // copies the emission set so far

    soap->SetColor(kBaseColor, {0, 0, 1, 1});

    EXPECT_EQ(a.sharedMaterial()->GetColor(kBaseColor), glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(b.sharedMaterial()->GetColor(kBaseColor), glm::vec4(0, 0, 1, 1));
    // The instance was copied before the blue was set, so it still shows white, yet it has the red
    // emission that was set before the copy.
    EXPECT_EQ(flickering.material()->GetColor(kBaseColor), glm::vec4(1.0f));
    EXPECT_EQ(flickering.material()->GetColor(kEmissionColor), glm::vec4(0.5f, 0, 0, 1));
}

TEST_F(MeshRendererTest, ANewSharedMaterialLetsTheInstanceGo) {
    MeshRenderer& r = Piece("A", soap);
    // Held weakly on purpose: a shared pointer here would keep the instance alive and the expiry
    // check below could never pass.
    std::weak_ptr<Material> first = r.material();
    auto blue = std::make_shared<Material>("Lit", "Blue");

    r.SetSharedMaterial(blue);
    EXPECT_TRUE(first.expired()) << "only the renderer held its instance";
    EXPECT_FALSE(r.HasMaterialInstance());
    EXPECT_EQ(r.material()->name, "Blue (Instance)");

    // Writing the slot list directly counts the same, as a soap block's material switch does.
    r.sharedMaterials = {soap};
    // The list is a plain field with no setter to notice the write, so the renderer must work out
    // from the slot's present content whether it still holds its instance.
    EXPECT_FALSE(r.HasMaterialInstance());
    EXPECT_EQ(r.material()->name, "Soap (Instance)");
}

TEST_F(MeshRendererTest, EverySlotGetsItsOwnInstance) {
    MeshRenderer& r = Piece("A", soap);
    auto rim = std::make_shared<Material>("Unlit", "Rim");
    // Three slots of different kinds: two materials with different shaders and one empty slot.
    r.sharedMaterials = {soap, rim, nullptr};

    const auto own = r.materials();
    ASSERT_EQ(own.size(), 3u);
    EXPECT_EQ(own[0]->name, "Soap (Instance)");
    EXPECT_EQ(own[1]->name, "Rim (Instance)");
    EXPECT_EQ(own[2]->name, "Default (Instance)") << "an empty slot copies the default material";
    EXPECT_EQ(own[1]->shader(), "Unlit");
    // material() is the first slot of materials(), and both return the same instance instead of
    // copying twice.
    EXPECT_EQ(r.material(), own[0]);
    for (int slot = 0; slot < 3; ++slot)
        EXPECT_TRUE(r.HasMaterialInstance(slot)) << slot;
    // A slot past the end of the list answers false.
    EXPECT_FALSE(r.HasMaterialInstance(3));
}

TEST_F(MeshRendererTest, BoundsFollowTheMeshAndTheTransform) {
    MeshRenderer& r = Piece("A", soap);
    Transform& t = r.transform();
    t.SetLocalPosition({1, 2, 3});
    t.SetLocalScale({2, 1, 1});
    t.SetLocalEulerAngles({0, 90, 0});  // x and z swap

    // The cube's half sizes of 0.5 become 1, 0.5 and 0.5 under the scale, and the quarter turn
    // about y then swaps x and z to give 0.5, 0.5 and 1. The tolerance covers rounding in the
    // rotation.
    const Bounds b = r.bounds();
    EXPECT_NEAR(b.center.x, 1.0f, 1e-5f);
    EXPECT_NEAR(b.center.z, 3.0f, 1e-5f);
    EXPECT_NEAR(b.extents.x, 0.5f, 1e-5f);
    EXPECT_NEAR(b.extents.y, 0.5f, 1e-5f);
    EXPECT_NEAR(b.extents.z, 1.0f, 1e-5f);
    // Local bounds leave the transform out, so they stay at the mesh's own half size.
    EXPECT_EQ(r.localBounds().extents, glm::vec3(0.5f));

    r.gameObject().GetComponent<MeshFilter>()->sharedMesh = nullptr;
    // Without a mesh the box shrinks to a point at the object's position, not at the world origin.
    EXPECT_EQ(r.bounds(), (Bounds{{1, 2, 3}, glm::vec3(0.0f)}));
}

TEST_F(MeshRendererTest, DrawsOnlyWhileEnabledAndActive) {
    MeshRenderer& r = Piece("A", soap);
    EXPECT_TRUE(r.isVisible());
    r.SetEnabled(false);
    EXPECT_FALSE(r.isVisible());
    r.SetEnabled(true);
    // The renderer itself is enabled again by now, so only the inactive object can hide it.
    r.gameObject().SetActive(false);
    EXPECT_FALSE(r.isVisible());
}

TEST_F(MeshRendererTest, MeshFilterCopiesTheSharedMeshForEditing) {
    MeshRenderer& r = Piece("A", soap);
    MeshRenderer& other = Piece("B", soap);
    auto& filter = *r.gameObject().GetComponent<MeshFilter>();
    // Kept before mesh() is called, so that the original can still be checked once the filter has
    // its copy.
    const auto cube = filter.sharedMesh;

    const auto own = filter.mesh();
    // Moving every vertex to the origin while keeping their number leaves the triangle indices in
    // range and makes the copy's box empty.
    own->SetVertices(std::vector<glm::vec3>(own->vertices().size(), glm::vec3(0.0f)));
    EXPECT_EQ(filter.mesh(), own);
    EXPECT_EQ(own->name, "Cube (Instance)");
    EXPECT_EQ(cube->bounds().extents, glm::vec3(0.5f));
    EXPECT_EQ(other.gameObject().GetComponent<MeshFilter>()->sharedMesh, cube);
    // The renderer follows the filter's copy, whose extents are now zero, while the cube checked
    // above keeps its 0.5.
    EXPECT_EQ(r.localBounds().extents, glm::vec3(0.0f));
}

class SpriteRendererTest : public ::testing::Test {
  protected:
    TestWorld world;
};

TEST_F(SpriteRendererTest, BoundsAreTheQuadInWorldSpace) {
    GameObject& go = world.Create("Star");
    auto& sprite = go.AddComponent<SpriteRenderer>();
    sprite.sprite = "star";
    sprite.size = {2.0f, 1.0f};
    // Set so that the check also shows that mirroring leaves the bounds alone.
    sprite.flipX = true;
    go.transform().SetLocalPosition({0, 1, 0});
    go.transform().SetLocalScale({1, 3, 1});

    const Bounds b = sprite.bounds();
    EXPECT_EQ(b.center, glm::vec3(0, 1, 0));
    // Half of the 2 by 1 size is 1 by 0.5, and the y scale of 3 makes that 1 by 1.5. The quad is
    // flat, so z stays 0.
    EXPECT_EQ(b.extents, glm::vec3(1.0f, 1.5f, 0.0f));
    EXPECT_EQ(sprite.color, glm::vec4(1.0f));
    EXPECT_EQ(sprite.sharedMaterial(), nullptr);
}

}  // namespace
}  // namespace engine
