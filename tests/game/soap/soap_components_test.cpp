// The soap's components as content writes them: a designer places a block and a grid and cuts it.
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/game_components.h"
#include "game/soap/grid.h"
#include "game/soap/soap.h"
#include "game/soap/soap_piece.h"
#include "game/soap/soap_slicer.h"
#include "harvo_runtime/overlap_box.h"
#include "platform/base/log.h"
#include "platform/content/scene_loader.h"
#include "platform/mesh_slicer/sliceable.h"
#include "platform/physics/physics.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/scene/world.h"
#include "platform/ui/method_registry.h"
#include "tests/support/registered_components.h"
#include "tests/support/test_world.h"

namespace {

using engine::testing::Find;

// The template argument is the function that registers the game's components, which lets the
// documents below name types such as Grid and Soap.
class SoapComponentsTest : public engine::testing::RegisteredComponentsTest<&RegisterGameComponents> {
  protected:
    void SetUp() override {
        RegisteredComponentsTest::SetUp();
        // The slicer's mask refers to the layer by name and the block by number; both must mean
        // layer 8 for the slicer to find the block.
        engine::Physics::SetLayerName(8, "Soap");
    }
};

// The whole path from document to cut block: load, check the fields, lay out the grid, slice,
// count. One line per axis gives two crossing planes through the block's centre, which turn 1
// piece into 2 and then into 4.
TEST_F(SoapComponentsTest, ADesignerCutsAPlacedBlockAlongAPlacedGrid) {
    const engine::LoadResult result = engine::LoadSceneDocument(engine::Json::parse(R"({"objects": [
        {"name": "Line", "active": false},
        {"name": "Grid", "components": [
            {"type": "Grid", "fields": {"lineTemplate": "Line", "gap": [0.5, 0.5], "count": [1, 1]}}]},
        {"name": "Slicer", "components": [
            {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [10, 0.05, 10]}},
            {"type": "OverlapBox", "fields": {"resultMax": 4, "layerMask": ["Soap"]}},
            {"type": "SoapSlicer", "fields": {"grid": "Grid", "overlapBox": "Slicer"}}]},
        {"name": "Soap", "layer": 8, "components": [
            {"type": "MeshFilter", "fields": {"sharedMesh": "Cube"}},
            {"type": "BoxCollider"},
            {"type": "Sliceable"}]}]})"),
                                                                "slicer.json");
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(Find<Grid>().count, glm::ivec2(1, 1));
    EXPECT_EQ(Find<Grid>().gap, glm::vec2(0.5f, 0.5f));
    EXPECT_EQ(Find<OverlapBox>().resultMax, 4);
    world.Step();
    engine::LogCapture capture;
    // Has to come before StartSlice, which follows the planes of the lines laid out here.
    EXPECT_EQ(engine::MethodRegistry::Call(Find<Grid>(), "GridChanged"), engine::MethodCallResult::Called);
    EXPECT_EQ(engine::MethodRegistry::Call(Find<SoapSlicer>(), "StartSlice"),
              engine::MethodCallResult::Called);
    // The cuts are looked at after half a second of frames, not right after the command.
    world.StepSeconds(0.5);
    // Both planes, 0 and 1, have been used up.
    EXPECT_EQ(Find<SoapSlicer>().planeIdx, 2);
    std::vector<engine::Sliceable*> pieces;
    engine::World::Current().FindObjectsOfType(pieces);
    // A missed plane would leave 2 pieces. Four also shows that the halves from the first cut can
    // be sliced again.
    EXPECT_EQ(pieces.size(), 4u);
}

// A fraction in either component makes the load fail, so a designer gets an error and not a
// silently shortened grid.
TEST_F(SoapComponentsTest, AGridCountMustBeWholeNumbers) {
    const engine::LoadResult result = engine::LoadSceneDocument(engine::Json::parse(R"({"objects": [
        {"name": "Grid", "components": [{"type": "Grid", "fields": {"count": [1.5, 2]}}]}]})"),
                                                                "grid.json");
    EXPECT_FALSE(result.ok());
}

// Block and piece start out in "Default", which is not in the materials list. The list position
// still starts at 0, so the first Next moves to entry 1, Default-Line, and the second wraps round
// to entry 0, Default-Sprite.
TEST_F(SoapComponentsTest, ADesignerCyclesABlocksAuthoredMaterialsWithNext) {
    Load(R"(
        {"name": "Block", "components": [{"type": "Soap", "fields": {"bottom": "Block/Base", "pieces": ["Block/Piece"],
            "materials": ["Default-Sprite", "Default-Line"]}}],
         "children": [
            {"name": "Base", "components": [{"type": "MeshRenderer", "fields": {"sharedMaterials": ["Default"]}}]},
            {"name": "Piece", "components": [{"type": "SoapPiece"},
                {"type": "MeshRenderer", "fields": {"sharedMaterials": ["Default", "Default"]}}]}]})");
    Soap& soap = Find<Soap>();
    ASSERT_EQ(soap.materials.size(), 2u);
    // Taken once before the loop: Next changes the materials in the renderer's slots and leaves
    // the renderer itself in place. The lookup by the base type finds the MeshRenderer.
    const engine::Renderer& piece = *soap.pieces[0]->gameObject().GetComponent<engine::Renderer>();
    for (const char* expected : {"Default-Line", "Default-Sprite"}) {
        // ASSERT, because the material checks mean nothing if the command did not run.
        ASSERT_EQ(engine::MethodRegistry::Call(soap, "Next"), engine::MethodCallResult::Called);
        EXPECT_EQ(piece.sharedMaterials[0]->name, expected);
        // The piece has two material slots, and both must follow; changing just the first would
        // leave it in two materials.
        EXPECT_EQ(piece.sharedMaterials[1]->name, expected);
        // The base changes in the same call as the pieces, so the block stays in one material.
        EXPECT_EQ(soap.bottom->sharedMaterials[0]->name, expected);
    }
}

}  // namespace
