/*
 * Checks how asset names in scene JSON become shared mesh and material pointers on components.
 * Each test writes a one-object scene to the content folder, loads it with LoadSceneFile, then
 * looks at the component fields or at the error text. Names resolve through the static Assets
 * registry, so the fixture has to fill it before a scene is loaded, and empties it again
 * afterwards.
 */
#include "platform/render/asset_codecs.h"

#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/base/log.h"
#include "platform/content/scene_loader.h"
#include "platform/engine_components.h"
#include "platform/particles/particle_system_renderer.h"
#include "platform/render/assets.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/test_world.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class AssetCodecTest : public ::testing::Test {
  protected:
    // The members are initialised before this body runs, so soap and block exist by the time they
    // are registered. Reset comes first so that a name left by an earlier test can't be found.
    AssetCodecTest() {
        RegisterEngineComponents();
        Assets::Reset();
        Assets::AddMaterial("Soap", soap);
        Assets::AddMesh("Soap Block", block);
    }
    ~AssetCodecTest() override { Assets::Reset(); }

    // Loads one object "Thing" with `components`; its result.
    LoadResult LoadThing(const std::string& components) {
        content.Write("scenes/thing.json",
                      R"({"objects": [{"name": "Thing", "components": [)" + components + "]}]}");
        return LoadSceneFile("scenes/thing.json");
    }

    ContentFolder content;
    TestWorld world;
    std::shared_ptr<Material> soap = std::make_shared<Material>("Lit", "Soap");
    std::shared_ptr<Mesh> block = std::make_shared<Mesh>("Soap Block");
};

TEST_F(AssetCodecTest, NamesGiveTheAssetsRegisteredUnderThemAndNullLeavesNone) {
    const LoadResult loaded = LoadThing(R"(
        {"type": "MeshFilter", "fields": {"sharedMesh": "Soap Block"}},
        {"type": "MeshRenderer", "fields": {"sharedMaterials": ["Soap", null, "Default"]}},
        {"type": "ParticleSystemRenderer", "fields": {"mesh": "Cube", "sharedMaterials": []}})");
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    GameObject& thing = *loaded.root();
    EXPECT_EQ(thing.GetComponent<MeshFilter>()->sharedMesh, block);
    // A null keeps its place in the list, so the slot after it doesn't move up: three items give
    // three entries with an empty pointer in the middle.
    EXPECT_THAT(thing.GetComponent<MeshRenderer>()->sharedMaterials,
                ElementsAre(soap, nullptr, Assets::DefaultMaterial()));
    auto* particles = thing.GetComponent<ParticleSystemRenderer>();
    EXPECT_EQ(particles->mesh, Assets::BuiltinMesh(PrimitiveType::Cube));
    EXPECT_TRUE(particles->sharedMaterials.empty());
}

TEST_F(AssetCodecTest, AnUnknownNameIsRefusedWithTheNamesThereAre) {
    struct Case {
        std::string component;
        std::string error;
    };
    // Names match by exact case, so "cube" is refused though "Cube" is known. The pointer ends at
    // the item at fault: "Soap" resolves at index 0, so "Sope" is reported at /1.
    const std::vector<Case> cases = {
        {R"({"type": "MeshRenderer", "fields": {"sharedMaterials": ["Soap", "Sope"]}})",
         R"(/fields/sharedMaterials/1: no material is called "Sope"; the materials known are: Default, )"
         R"(Default-Line, Default-Particle, Default-Sprite, Soap)"},
        {R"({"type": "MeshFilter", "fields": {"sharedMesh": "cube"}})",
         R"(/fields/sharedMesh: no mesh is called "cube"; the meshes known are: Cube, Cylinder, Plane, Quad, )"
         R"(Soap Block, Sphere)"},
        {R"({"type": "MeshFilter", "fields": {"sharedMesh": 3}})",
         R"(/fields/sharedMesh: expected the name of a mesh ("Cube", ...), or null for none, got the number 3)"},
        {R"({"type": "MeshRenderer", "fields": {"sharedMaterials": "Soap"}})",
         R"(/fields/sharedMaterials: expected an array, each item the name of a material, or null for none)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        LogCapture log;
        const LoadResult result = LoadThing(c.component);
        // The one component is the first of the first object, hence the fixed start of the
        // pointer.
        EXPECT_THAT(result.error, HasSubstr("scenes/thing.json: /objects/0/components/0" + c.error));
        // A refused component takes its whole object with it, which also lets the cases share one
        // world.
        EXPECT_TRUE(world.world().RootObjects().empty());
    }
}

}  // namespace
}  // namespace engine::testing
