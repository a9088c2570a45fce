/*
 * Meshes are cut by a plane, and the two parts are judged by geometry instead of by exact vertices
 * or triangle order. Signed volume, surface area and front directions are computed from the
 * triangle lists; a hole, a missing cap or a flipped face shows up as a wrong number. Cubes allow
 * exact expected values, while round meshes are checked against their own volume. CutMesh returns
 * an empty optional when the plane doesn't divide the mesh, so tests check that before using the
 * parts.
 */
#include "platform/mesh_slicer/mesh_cut.h"

#include <gtest/gtest.h>
#include <ostream>

#include <glm/glm.hpp>

namespace {

using engine::Mesh;
using engine::Plane;

glm::vec3 Front(const Mesh& m, int t) {
    const auto& v = m.vertices();
    const auto& i = m.triangles();
    const glm::vec3 a = v[i[3 * t]], b = v[i[3 * t + 1]], c = v[i[3 * t + 2]];
    // Not normalised: its length is twice the triangle's area, which Area relies on, and a
    // degenerate triangle gives about zero.
    return glm::cross(c - a, b - a);  // the mesh's front rule
}

// The enclosed volume measured from `origin`: the same from every origin only for a closed surface,
// and positive only when every face points out.
float Volume(const Mesh& m, glm::vec3 origin) {
    const auto& v = m.vertices();
    const auto& i = m.triangles();
    float sum = 0.0f;
    // Written as t + 2 < size because size() - 2 would wrap round for an empty mesh. Each term is
    // six times the signed volume of the tetrahedron from `origin` to one triangle, in the same
    // corner order as Front.
    for (size_t t = 0; t + 2 < i.size(); t += 3)
        sum += glm::dot(v[i[t]] - origin, glm::cross(v[i[t + 2]] - origin, v[i[t + 1]] - origin));
    return sum / 6.0f;
}

float Area(const Mesh& m) {
    float sum = 0.0f;
    for (int t = 0; t < m.triangleCount(); ++t)
        sum += glm::length(Front(m, t)) * 0.5f;
    return sum;
}

// `side` is 1 for the part on the plane's positive side and -1 for the other, so one distance
// check serves both.
void ExpectClosedPart(const Mesh& part, float volume, const Plane& plane, float side) {
    EXPECT_NEAR(Volume(part, glm::vec3(0.0f)), volume, 1e-4f);
    // The second origin is what tests closedness: with a hole, the volume would generally change
    // with the origin.
    EXPECT_NEAR(Volume(part, {3.0f, -2.0f, 5.0f}), volume, 1e-4f);
    for (const glm::vec3& p : part.vertices())
        EXPECT_GE(side * plane.GetDistanceToPoint(p), -1e-5f);
    // Must hold before the loop below, which indexes normals by vertex. A failed ASSERT leaves
    // this helper only; the calling test goes on.
    ASSERT_EQ(part.normals().size(), part.vertices().size());
    ASSERT_EQ(part.uvs().size(), part.vertices().size());
    // A cube's parts are flat-faced: every corner's normal is its face's front normal.
    for (int t = 0; t < part.triangleCount(); ++t) {
        const glm::vec3 front = Front(part, t);
        // A sliver has no usable direction, and normalising it would divide by nearly zero.
        if (glm::length(front) < 1e-7f) continue;
        for (int k = 0; k < 3; ++k)
            EXPECT_GT(glm::dot(part.normals()[part.triangles()[3 * t + k]], glm::normalize(front)), 0.999f);
    }
}

struct CutCase {
    friend void PrintTo(const CutCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    glm::vec3 normal;
    glm::vec3 point;
    // Share of the cube on the side the normal points to. The cube has edge 1 and is centred on
    // the origin, so the other part is 1 minus this.
    float positiveVolume;
    float capArea;
};

class MeshCutTest : public ::testing::TestWithParam<CutCase> {
  protected:
    std::shared_ptr<Mesh> cube = Mesh::CreatePrimitive(engine::PrimitiveType::Cube);
};

TEST_P(MeshCutTest, CutsTheCubeIntoTwoClosedPartsFacingOut) {
    const CutCase& c = GetParam();
    const Plane plane(c.normal, c.point);
    const auto cut = engine::CutMesh(*cube, plane);
    ASSERT_TRUE(cut.has_value());
    ExpectClosedPart(*cut->positive, c.positiveVolume, plane, 1.0f);
    ExpectClosedPart(*cut->negative, 1.0f - c.positiveVolume, plane, -1.0f);
    // The two parts' surfaces are the cube's plus one cap each.
    EXPECT_NEAR(Area(*cut->positive) + Area(*cut->negative), 6.0f + 2.0f * c.capArea, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Planes, MeshCutTest,
    ::testing::Values(CutCase{"OffCentreAcrossX", {1, 0, 0}, {0.2f, 0, 0}, 0.3f, 1.0f},
                      CutCase{"DownwardThroughTheMiddle", {0, -1, 0}, {0, 0, 0}, 0.5f, 1.0f},
                      CutCase{"TiltedAlongZ", {0, 0.2f, 1}, {0, 0, 0.1f}, 0.4f, 1.0198039f},
                      // Through two opposite edges: vertices lie on the plane.
                      CutCase{"DiagonalThroughEdges", {1, 1, 0}, {0, 0, 0}, 0.5f, 1.4142136f},
                      // A corner off: the cap is a triangle.
                      CutCase{"CornerOff", {1, 1, 1}, {0.25f, 0.25f, 0.25f}, 0.0703125f, 0.48713929f}),
    [](const auto& info) { return info.param.name; });

TEST(MeshCutRoundTest, RoundMeshesCutAnywhereGiveClosedPartsThatAddUpToTheWhole) {
    for (const auto type : {engine::PrimitiveType::Sphere, engine::PrimitiveType::Cylinder}) {
        const auto mesh = Mesh::CreatePrimitive(type);
        // Measured on the mesh itself, because flat facets enclose less than the ideal sphere or
        // cylinder.
        const float whole = Volume(*mesh, glm::vec3(0.0f));
        for (const Plane& plane : {Plane({0, 1, 0}, {0, 0, 0}), Plane({1, 0.3f, -0.2f}, {0.1f, 0.2f, 0}),
                                   Plane({0, 0, 1}, {0, 0, 0.37f})}) {
            const auto cut = engine::CutMesh(*mesh, plane);
            ASSERT_TRUE(cut.has_value());
            const float positive = Volume(*cut->positive, glm::vec3(0.0f));
            const float negative = Volume(*cut->negative, glm::vec3(0.0f));
            EXPECT_NEAR(Volume(*cut->positive, {2, 3, -4}), positive, 1e-4f) << engine::PrimitiveName(type);
            EXPECT_NEAR(Volume(*cut->negative, {2, 3, -4}), negative, 1e-4f) << engine::PrimitiveName(type);
            EXPECT_NEAR(positive + negative, whole, 1e-4f) << engine::PrimitiveName(type);
            EXPECT_GT(positive, 0.0f);
            EXPECT_GT(negative, 0.0f);
        }
    }
}

// A plane lying in a face leaves nothing on one side, so it counts as a miss just like one that
// passes outside. An empty mesh gives no parts either.
TEST(MeshCutMissTest, APlaneBesideOrAlongAFaceCutsNothing) {
    const auto cube = Mesh::CreatePrimitive(engine::PrimitiveType::Cube);
    for (const Plane& plane :
         {Plane({1, 0, 0}, {2, 0, 0}), Plane({1, 0, 0}, {0.5f, 0, 0}), Plane({0, 0, -1}, {0, 0, -0.5f})})
        EXPECT_FALSE(engine::CutMesh(*cube, plane).has_value());
    EXPECT_FALSE(engine::CutMesh(Mesh(), Plane({0, 1, 0}, {0, 0, 0})).has_value());
}

TEST(MeshCutPartsTest, NewCornersTakeInterpolatedUVsAndPartsCutAgainStayClosed) {
    const auto cube = Mesh::CreatePrimitive(engine::PrimitiveType::Cube);
    const auto first = engine::CutMesh(*cube, Plane({1, 0, 0}, {0, 0, 0}));
    ASSERT_TRUE(first.has_value());
    // Cutting a part again, across the first cut, gives quarters that are closed too.
    const auto second = engine::CutMesh(*first->positive, Plane({0, 0, 1}, {0, 0, 0.25f}));
    ASSERT_TRUE(second.has_value());
    // The first part spans x from 0 to 0.5. Beyond z = 0.25 it keeps 0.5 * 1 * 0.25 = 0.125, and
    // the rest is 0.5 * 1 * 0.75 = 0.375.
    EXPECT_NEAR(Volume(*second->positive, {1, 1, 1}), 0.125f, 1e-4f);
    EXPECT_NEAR(Volume(*second->negative, {1, 1, 1}), 0.375f, 1e-4f);
    for (const glm::vec2& uv : first->positive->uvs()) {
        EXPECT_GE(uv.x, -0.5f - 1e-5f);
        EXPECT_LE(uv.x, 1.0f + 1e-5f);
    }
}

}  // namespace
