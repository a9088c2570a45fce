/*
 * Checks Mesh through its public accessors, first on the built-in shapes and then on hand-made
 * geometry. FaceNormal turns a triangle's winding into a direction, which the shape tests hold
 * against the stored normals and, for closed shapes, against the way out from the centre. The last
 * test sends one mesh through a chain of setters, so each step there starts from the state the
 * step before it left.
 */
#include "platform/render/mesh.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/base/errors.h"

namespace engine {
namespace {

class MeshTest : public ::testing::Test {};

// The result is not normalised: its length is twice the triangle's area, so a length of zero means
// a triangle without area. With corners a (0,0,0), b (0,1,0) and c (1,0,0), c - a crossed with b -
// a gives (0,0,1), so that triangle faces +z.
glm::vec3 FaceNormal(const Mesh& m, int triangle) {
    const auto& v = m.vertices();
    const auto& t = m.triangles();
    const glm::vec3 a = v[t[triangle * 3]], b = v[t[triangle * 3 + 1]], c = v[t[triangle * 3 + 2]];
    return glm::cross(c - a, b - a);  // the front, by the winding rule in mesh.h
}

struct PrimitiveCase {
    PrimitiveType type;
    // Half the size along each axis, as the bounds store it: 0.5 means one unit from side to side.
    glm::vec3 extents;
    bool closed;  // every face looks away from the centre
};

TEST_F(MeshTest, BuiltInShapesAreWellFormedAndFaceOutwards) {
    const PrimitiveCase cases[] = {
        {PrimitiveType::Cube, {0.5f, 0.5f, 0.5f}, true},
        {PrimitiveType::Sphere, {0.5f, 0.5f, 0.5f}, true},
        {PrimitiveType::Cylinder, {0.5f, 1.0f, 0.5f}, true},
        {PrimitiveType::Plane, {5.0f, 0.0f, 5.0f}, false},
        {PrimitiveType::Quad, {0.5f, 0.5f, 0.0f}, false},
    };
    for (const PrimitiveCase& c : cases) {
        const auto mesh = Mesh::CreatePrimitive(c.type);
        SCOPED_TRACE(mesh->name);
        ASSERT_GT(mesh->triangleCount(), 0);
        // These stop the test on failure, because the loops below use vertex indices to read the
        // normals.
        ASSERT_EQ(mesh->normals().size(), mesh->vertices().size());
        ASSERT_EQ(mesh->uvs().size(), mesh->vertices().size());
        EXPECT_NEAR(mesh->bounds().extents.x, c.extents.x, 1e-5f);
        EXPECT_NEAR(mesh->bounds().extents.y, c.extents.y, 1e-5f);
        EXPECT_NEAR(mesh->bounds().extents.z, c.extents.z, 1e-5f);
        EXPECT_NEAR(glm::length(mesh->bounds().center), 0.0f, 1e-5f);
        for (const glm::vec2 uv : mesh->uvs()) {
            EXPECT_GE(std::min(uv.x, uv.y), -1e-6f);
            EXPECT_LE(std::max(uv.x, uv.y), 1.0f + 1e-6f);
        }
        const auto& t = mesh->triangles();
        for (int i = 0; i < mesh->triangleCount(); ++i) {
            const glm::vec3 front = FaceNormal(*mesh, i);
            ASSERT_GT(glm::length(front), 0.0f) << "triangle " << i << " has no area";
            // The shapes are centred on the origin, so the triangle's mean corner is also the
            // direction from the centre to it.
            const glm::vec3 centre = (mesh->vertices()[t[i * 3]] + mesh->vertices()[t[i * 3 + 1]] +
                                      mesh->vertices()[t[i * 3 + 2]]) /
                                     3.0f;
            // A positive dot product allows any lean under 90 degrees, which smooth normals on
            // curved shapes need.
            for (int k = 0; k < 3; ++k)
                EXPECT_GT(glm::dot(front, mesh->normals()[t[i * 3 + k]]), 0.0f) << "triangle " << i;
            // A flat shape passes through the origin, so this dot product would be zero there.
            if (c.closed) {
                EXPECT_GT(glm::dot(front, centre), 0.0f) << "triangle " << i;
            }
        }
    }
}

TEST_F(MeshTest, QuadFacesACameraWithNoRotationWithItsTextureUpright) {
    // Corners lie at -0.5 and 0.5, so adding 0.5 takes (-0.5, 0.5) to the texture coordinate (0,
    // 1).
    const auto quad = Mesh::CreatePrimitive(PrimitiveType::Quad);
    for (int i = 0; i < quad->vertexCount(); ++i) {
        EXPECT_EQ(quad->normals()[i], glm::vec3(0, 0, -1));
        // Seen from -z, +x is to the right and +y up: u follows x, v follows y.
        EXPECT_EQ(quad->uvs()[i], glm::vec2(quad->vertices()[i]) + 0.5f);
    }
}

TEST_F(MeshTest, RecalculatedNormalsAgreeWithTheBuiltInOnes) {
    for (PrimitiveType type : {PrimitiveType::Cube, PrimitiveType::Sphere, PrimitiveType::Plane}) {
        const auto built = Mesh::CreatePrimitive(type);
        // A copy, so that the built-in normals stay as they were for the comparison.
        Mesh recalculated = *built;
        recalculated.RecalculateNormals();
        SCOPED_TRACE(built->name);
        for (int i = 0; i < built->vertexCount(); ++i) {
            // The sphere's seam and pole vertices are split, so their sums lean a little.
            EXPECT_GT(glm::dot(recalculated.normals()[i], built->normals()[i]), 0.9f) << i;
            EXPECT_NEAR(glm::length(recalculated.normals()[i]), 1.0f, 1e-5f);
        }
    }
}

TEST_F(MeshTest, CustomGeometryIsCheckedAndKeptConsistent) {
    Mesh m("Wedge");
    m.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    m.SetUVs({{0, 0}, {1, 0}, {0, 1}});
    m.SetTriangles({0, 2, 1});
    EXPECT_EQ(m.bounds(), Bounds::FromMinMax({0, 0, 0}, {1, 1, 0}));

    // Two indices make no whole triangle, and index 3 is past the last of three vertices.
    EXPECT_THROW(m.SetTriangles({0, 1}), InvalidOperationError);
    EXPECT_THROW(m.SetTriangles({0, 1, 3}), OutOfRangeError);
    EXPECT_THROW(m.SetNormals({{0, 0, 1}}), InvalidOperationError);
    EXPECT_THROW(m.SetUVs({{0, 0}}), InvalidOperationError);
    EXPECT_EQ(m.triangleCount(), 1) << "a refused change leaves the mesh as it was";

    // Moving vertices keeps the rest; a new count drops what no longer fits.
    m.SetVertices({{0, 0, 0}, {2, 0, 0}, {0, 2, 0}});
    EXPECT_EQ(m.triangleCount(), 1);
    EXPECT_EQ(m.uvs().size(), 3u);
    EXPECT_EQ(m.bounds().extents, glm::vec3(1, 1, 0));
    // Two vertices are too few for index 2 and do not match three texture coordinates, so both
    // lists go.
    m.SetVertices({{0, 0, 0}, {1, 0, 0}});
    EXPECT_EQ(m.triangleCount(), 0);
    EXPECT_TRUE(m.uvs().empty());

    const uint64_t before = m.version();
    m.Clear();
    EXPECT_GT(m.version(), before);
    EXPECT_EQ(m.vertexCount(), 0);
}

}  // namespace
}  // namespace engine
