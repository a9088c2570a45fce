// The authoring tools and effects as content writes them: fields by name, and the commands a
// designer runs, end to end from a loaded document.
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/game_components.h"
#include "game/soap/grid.h"
#include "game/soap/soap_slicer.h"
#include "harvo_runtime/moving_texture.h"
#include "harvo_runtime/overlap_box.h"
#include "harvo_runtime/shiny_shader.h"
#include "harvo_runtime/shiny_shell.h"
#include "platform/base/log.h"
#include "platform/content/scene_loader.h"
#include "platform/deform/deformable.h"
#include "platform/deform/deformers.h"
#include "platform/engine_components.h"
#include "platform/mesh_slicer/sliceable.h"
#include "platform/physics/physics.h"
#include "platform/scene/world.h"
#include "platform/ui/method_registry.h"
#include "tests/support/registered_components.h"
#include "tests/support/test_world.h"

namespace {

using engine::testing::Find;

// Loads documents through the registered component types, so the tests reach fields and commands
// by the names content uses. The cutting test also needs a physics layer with a name.
class RegisterToolComponentsTest : public engine::testing::RegisteredComponentsTest {
  protected:
    void SetUp() override {
        // The base set-up comes first, and the layer name is then in place before a test body
        // loads its document.
        RegisteredComponentsTest::SetUp();
        // Ties the name in the slicer's layerMask to the number the block carries as its layer, 8,
        // so that the overlap query and the block mean the same layer.
        engine::Physics::SetLayerName(8, "Soap");
    }
};

// A count of 1 by 1 gives one line across x and one across z, both through the middle of the
// block, as grid and block stand at the origin. The first cut leaves 2 pieces and the second
// halves both, 2 * 2 = 4.
TEST_F(RegisterToolComponentsTest, ADesignerCutsAPlacedBlockAlongAPlacedGrid) {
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
    // Stops the test on a failed load and prints the loader's message, since the lookups below
    // count on the components being there.
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(Find<Grid>().count, glm::ivec2(1, 1));
    EXPECT_EQ(Find<Grid>().gap, glm::vec2(0.5f, 0.5f));
    EXPECT_EQ(Find<OverlapBox>().resultMax, 4);
    // Lets the loaded components go through a frame before the commands act on them.
    world.Step();
    engine::LogCapture capture;
    // GridChanged lays out the lines and StartSlice works through their planes, so the layout
    // comes first. Called means the name was found on that component and the method ran.
    EXPECT_EQ(engine::MethodRegistry::Call(Find<Grid>(), "GridChanged"), engine::MethodCallResult::Called);
    EXPECT_EQ(engine::MethodRegistry::Call(Find<SoapSlicer>(), "StartSlice"),
              engine::MethodCallResult::Called);
    // Slicing is given half a second of steps; the test does not expect the cuts to be done when
    // StartSlice returns.
    world.StepSeconds(0.5);
    // The two planes have indices 0 and 1, so 2 means the slicer has gone past the last one.
    EXPECT_EQ(Find<SoapSlicer>().planeIdx, 2);
    std::vector<engine::Sliceable*> pieces;
    engine::World::Current().FindObjectsOfType(pieces);
    // Pieces are counted by their Sliceable component, so what a cut produces has to carry one as
    // well, or the second plane would find too little to cut.
    EXPECT_EQ(pieces.size(), 4u);
}

// The number 1.5 is valid JSON, so the parse succeeds and it is the load that must refuse it for
// an integer vector, rather than cut it down to 1.
TEST_F(RegisterToolComponentsTest, AGridCountMustBeWholeNumbers) {
    const engine::LoadResult result = engine::LoadSceneDocument(engine::Json::parse(R"({"objects": [
        {"name": "Grid", "components": [{"type": "Grid", "fields": {"count": [1.5, 2]}}]}]})"),
                                                                "grid.json");
    EXPECT_FALSE(result.ok());
}

// Reads fields back from one document, then calls the effects' commands. Values such as 0.6 have
// no exact float; EXPECT_EQ still holds when the loader rounds them to the same nearest float as
// the literal does.
TEST_F(RegisterToolComponentsTest, TheEffectsAndDeformersTakeTheirFields) {
    const engine::LoadResult result = engine::LoadSceneDocument(engine::Json::parse(R"({"objects": [
        {"name": "Shine", "components": [
            {"type": "MeshRenderer"},
            {"type": "ShinyShader", "fields": {"timeScale": 2, "shinyDuration": 0.5, "blinkDuration": 0.6,
                                               "contrastDelay": 0.2, "advance": true}}]},
        {"name": "Shell", "components": [
            {"type": "MeshRenderer"},
            {"type": "ShinyShell", "fields": {"offsetStart": -1, "offsetEnd": 1, "duration": 2,
                                              "autoShine": true, "shineDelay": 3}}]},
        {"name": "Belt", "components": [
            {"type": "MeshRenderer"},
            {"type": "MovingTexture", "fields": {"mainRenderer": "Belt", "textureName": "_DetailMap",
                                                 "offset": [0.25, 0]}}]},
        {"name": "Bar", "components": [
            {"type": "MeshFilter", "fields": {"sharedMesh": "Cube"}},
            {"type": "RippleDeformer", "fields": {"amplitude": 0.2, "innerRadius": 0.1, "outerRadius": 2}},
            {"type": "SpherifyDeformer", "fields": {"factor": 0.5, "radius": 1}},
            {"type": "Deformable", "fields": {"deformers": [
                {"object": "Bar", "component": "SpherifyDeformer"},
                {"object": "Bar", "component": "RippleDeformer"}]}}]}]})"),
                                                                "effects.json");
    ASSERT_TRUE(result.ok()) << result.error;
    // The reference is used again after the step below, which holds because hiding deactivates the
    // game object and does not destroy the component.
    auto& shine = Find<ShinyShader>();
    EXPECT_EQ(shine.timeScale, 2.0f);
    EXPECT_EQ(shine.shinyDuration, 0.5f);
    EXPECT_EQ(shine.blinkDuration, 0.6f);
    EXPECT_EQ(shine.contrastDelay, 0.2f);
    EXPECT_TRUE(shine.advance);
    auto& shell = Find<ShinyShell>();
    EXPECT_TRUE(shell.autoShine);
    EXPECT_EQ(shell.shineDelay, 3.0f);
    EXPECT_EQ(Find<MovingTexture>().offset, glm::vec2(0.25f, 0.0f));
    const auto& deformable = Find<engine::Deformable>();
    ASSERT_EQ(deformable.deformers.size(), 2u);
    // The document lists SpherifyDeformer first although RippleDeformer comes first among Bar's
    // components. Index 0 therefore shows that the list's own order is kept, and that naming
    // object and component together picks the right one of several on the same object.
    EXPECT_EQ(deformable.deformers[0].Get(), &Find<engine::SpherifyDeformer>());
    EXPECT_EQ(Find<engine::SpherifyDeformer>().factor, 0.5f);
    EXPECT_EQ(Find<engine::RippleDeformer>().outerRadius, 2.0f);

    world.Step();  // started: the shader hides itself
    EXPECT_FALSE(shine.gameObject().activeSelf());
    // The first command is called while the object is inactive, so a call by name must not depend
    // on it being active. What the commands do is not checked here, just that they can be called.
    for (const char* command : {"Shine", "Blink", "ShinyAndBlink", "Hide"})
        EXPECT_EQ(engine::MethodRegistry::Call(shine, command), engine::MethodCallResult::Called) << command;
    EXPECT_EQ(engine::MethodRegistry::Call(shell, "Shine"), engine::MethodCallResult::Called);
}

}  // namespace
