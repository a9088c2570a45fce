#include "app/soap_bake.h"

#include <map>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "platform/render/mesh.h"
#include "tests/app/mesh_checks.h"
#include "tests/support/test_world.h"

namespace {

using Json = nlohmann::ordered_json;

engine::Mesh MeshOf(const Json& json) {
    engine::Mesh mesh;
    std::vector<glm::vec3> vertices;
    for (const auto& v : json["vertices"])
        vertices.emplace_back(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
    mesh.SetVertices(std::move(vertices));
    mesh.SetTriangles(json["triangles"].get<std::vector<uint32_t>>());
    return mesh;
}

class SoapBakeTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { baked = new Json(BakeSoap()); }
    static void TearDownTestSuite() { delete baked; }
    static Json* baked;
    engine::TestWorld world;  // what the bake left is cleared for the tests after
};
Json* SoapBakeTest::baked = nullptr;

TEST_F(SoapBakeTest, EachShapeIsCutIntoTheGridsCellsAndItsPiecesHoldAllOfItsSoap) {
    const struct {
        const char* shape;
        size_t pieces;  // the grid's cells the shape fills
        int maxMeshes;  // pieces alike share a mesh
    } rows[] = {{"Bar", 36, 3}, {"Slab", 56, 4},  {"Tower", 48, 16},
                {"Log", 52, 4}, {"Oval", 16, 16}, {"Jelly", 10, 2}};
    const Json& meshes = (*baked)["meshes"];
    for (const auto& row : rows) {
        SCOPED_TRACE(row.shape);
        const Json& shape = (*baked)["shapes"][row.shape];
        ASSERT_EQ(shape["pieces"].size(), row.pieces);
        const float whole = mesh_checks::Volume(MeshOf(meshes[shape["whole"].get<std::string>()]));
        float cut = 0.0f;
        std::set<std::string> names;
        glm::vec3 low(1e9f), high(-1e9f);
        for (const Json& piece : shape["pieces"]) {
            const engine::Mesh mesh = MeshOf(meshes[piece["mesh"].get<std::string>()]);
            cut += mesh_checks::Volume(mesh);
            names.insert(piece["mesh"].get<std::string>());
            const glm::vec3 at(piece["position"][0], piece["position"][1], piece["position"][2]);
            const glm::vec3 size(piece["size"][0], piece["size"][1], piece["size"][2]);
            // Each mesh sits round its piece's middle and fills its collider.
            EXPECT_LT(glm::length(mesh.bounds().center), 0.003f);
            EXPECT_LT(glm::length(mesh.bounds().size() - size), 0.006f);
            low = glm::min(low, at - 0.5f * size);
            high = glm::max(high, at + 0.5f * size);
        }
        EXPECT_NEAR(cut, whole, 0.002f * whole);  // nothing lost, nothing doubled
        EXPECT_LE(static_cast<int>(names.size()), row.maxMeshes);
        EXPECT_NEAR(low.y, 0.0f, 0.003f);  // standing on the track
        EXPECT_LT(glm::length(glm::vec3(shape["size"][0], shape["size"][1], shape["size"][2]) - (high - low)),
                  0.01f);
    }
}

TEST_F(SoapBakeTest, SlicesAlongTheKnifesWayAreThin) {
    // The knife runs along z: a bar's pieces are slices 0.15 thick, so a block gives many cuts.
    for (const Json& piece : (*baked)["shapes"]["Bar"]["pieces"])
        EXPECT_NEAR(piece["size"][2].get<float>(), 0.15f, 0.003f);
}

}  // namespace
