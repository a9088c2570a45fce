/*
 * Checks how MeshPack copies meshes into one float array, eight floats per triangle corner, and
 * when it reuses a place, appends a new one or lays the array out again. Fan builds input whose
 * corner count is three times its argument, so the expected offsets can be worked out by hand.
 * ExpectCornersOf then reads the packed floats back through the mesh's own index list.
 */
#include "platform/gfx/mesh_pack.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace engine::gfx {
namespace {

// A fan of `triangles` triangles around the origin, each vertex with its own normal and uv.
std::shared_ptr<Mesh> Fan(int triangles, float size = 1.0f) {
    auto mesh = std::make_shared<Mesh>("fan");
    std::vector<glm::vec3> vertices{glm::vec3(0.0f)};
    std::vector<glm::vec3> normals{glm::vec3(0, 0, -1)};
    std::vector<glm::vec2> uvs{glm::vec2(0.5f)};
    std::vector<uint32_t> indices;
    for (int i = 0; i <= triangles; ++i) {
        const float a = static_cast<float>(i) * 0.1f;
        vertices.emplace_back(size * std::cos(a), size * std::sin(a), 0.0f);
        normals.emplace_back(0.0f, 0.0f, -1.0f);
        uvs.emplace_back(static_cast<float>(i) / static_cast<float>(triangles), 1.0f);
        // Vertex 0 is the centre and rim point i lands at index i + 1, so the first rim point
        // closes no triangle yet. Fan(1) gives three vertices and the indices 0, 1, 2.
        if (i > 0)
            indices.insert(indices.end(), {0u, static_cast<uint32_t>(i), static_cast<uint32_t>(i + 1)});
    }
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetUVs(std::move(uvs));
    mesh->SetTriangles(std::move(indices));
    return mesh;
}

// The mesh's corners as the pack holds them must be its triangles' corners, in order.
void ExpectCornersOf(const MeshPack& pack, PackedMesh place, const Mesh& mesh) {
    ASSERT_EQ(place.corners, mesh.triangles().size());
    for (uint32_t k = 0; k < place.corners; ++k) {
        // A corner is two groups of four floats: position and u, then normal and v. Corner 36
        // therefore starts at float 288.
        const float* texel = &pack.data()[(place.first + k) * 8];
        const uint32_t v = mesh.triangles()[k];
        EXPECT_EQ(glm::vec3(texel[0], texel[1], texel[2]), mesh.vertices()[v]) << k;
        EXPECT_EQ(glm::vec3(texel[4], texel[5], texel[6]), mesh.normals()[v]) << k;
        EXPECT_EQ(glm::vec2(texel[3], texel[7]), mesh.uvs()[v]) << k;
    }
}

TEST(MeshPackTest, SizeClassesArePowersOfTwoFromSixtyFour) {
    struct Case {
        uint32_t corners, drawn;
    };
    for (const Case c : {Case{3, 64}, Case{64, 64}, Case{65, 128}, Case{108, 128}, Case{1281 * 3, 4096}})
        EXPECT_EQ(MeshPack::ClassOf(c.corners), c.drawn) << c.corners;
}

TEST(MeshPackTest, EachMeshIsPackedOnceCornerByCornerUntilItChanges) {
    MeshPack pack;
    const auto a = Fan(12), b = Fan(5, 2.0f);
    const auto placeA = pack.Place(a), placeB = pack.Place(b);
    ASSERT_TRUE(placeA && placeB);
    EXPECT_EQ(placeA->first, 0u);
    // Twelve triangles fill corners 0 to 35, so b starts at 36 and its 15 corners bring the total
    // to 51.
    EXPECT_EQ(placeB->first, 36u);
    ExpectCornersOf(pack, *placeA, *a);
    ExpectCornersOf(pack, *placeB, *b);
    EXPECT_EQ(pack.Place(a)->first, placeA->first) << "an unchanged mesh keeps its place";
    EXPECT_EQ(pack.corners(), 51u);

    std::vector<glm::vec3> moved = a->vertices();
    for (glm::vec3& v : moved)
        v.z += 1.0f;
    a->SetVertices(std::move(moved));
    a->SetTriangles({0, 1, 2});
    const auto edited = pack.Place(a);
    ASSERT_TRUE(edited);
    EXPECT_EQ(edited->first, 51u) << "an edited mesh is packed anew";
    ExpectCornersOf(pack, *edited, *a);
}

TEST(MeshPackTest, MeshesWithoutTrianglesOrTooBigAreLeftToTheirOwnBuffers) {
    MeshPack pack;
    EXPECT_FALSE(pack.Place(std::make_shared<Mesh>("empty")));
    // Integer division rounds down, so one triangle more than the quotient always passes
    // kMaxCorners, while the quotient itself still fits.
    EXPECT_FALSE(pack.Place(Fan(MeshPack::kMaxCorners / 3 + 1)));
    EXPECT_TRUE(pack.Place(Fan(MeshPack::kMaxCorners / 3)));
}

TEST(MeshPackTest, OnceMostOfThePackIsDeadTheLiveMeshesAreLaidOutAgain) {
    MeshPack pack;
    auto gone = Fan(40);
    const auto kept = Fan(4);
    pack.Place(gone);
    pack.Place(kept);
    ASSERT_EQ(pack.corners(), 132u);
    // Drops the test's only reference, which leaves 120 of the 132 corners without a live mesh.
    gone.reset();
    pack.DropUnused();
    EXPECT_EQ(pack.corners(), 12u);
    // A new layout moves meshes, so a place obtained before DropUnused has to be asked for again.
    const auto place = pack.Place(kept);
    ASSERT_TRUE(place);
    EXPECT_EQ(place->first, 0u);
    ExpectCornersOf(pack, *place, *kept);

    // A little dead weight stays until it is most of the pack.
    auto small = Fan(1);
    pack.Place(small);
    small.reset();
    pack.DropUnused();
    EXPECT_EQ(pack.corners(), 15u);
}

}  // namespace
}  // namespace engine::gfx
