#include "app/piece_mesh.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "app/soap_shapes.h"
#include "platform/base/plane.h"
#include "platform/mesh_slicer/mesh_cut.h"
#include "platform/render/mesh.h"
#include "tests/app/mesh_checks.h"

namespace {

// A bar cut into slices one after another, as the pre-slicer does: each cut splits what is left.
std::vector<std::shared_ptr<engine::Mesh>> Slices(std::shared_ptr<engine::Mesh> rest, int count, float step) {
    std::vector<std::shared_ptr<engine::Mesh>> slices;
    const float first = -0.5f * step * static_cast<float>(count - 1);
    for (int i = 0; i + 1 < count; ++i) {
        const auto cut =
            engine::CutMesh(*rest, engine::Plane({0, 0, 1}, {0, 0, first + step * i + 0.5f * step}));
        if (!cut) break;
        slices.push_back(cut->negative);
        rest = cut->positive;
    }
    slices.push_back(rest);
    return slices;
}

TEST(PieceMeshTest, ATidiedSliceIsTheSameClosedSolidWithFarFewerVertices) {
    const auto slices = Slices(soap_shapes::RoundedBar(2.4f, 1.2f, 1.8f, 0.3f), 12, 0.15f);
    ASSERT_EQ(slices.size(), 12u);
    for (size_t i = 0; i < slices.size(); ++i) {
        SCOPED_TRACE(i);
        // The cut leaves points in the middle of straight edges that the flat cap does not share.
        const engine::Mesh& raw = *slices[i];
        const auto tidy = TidyPieceMesh(raw);
        EXPECT_EQ(mesh_checks::OpenEdges(*tidy), 0);
        EXPECT_NEAR(mesh_checks::Volume(*tidy), mesh_checks::Volume(raw), 1e-4f);
        EXPECT_LE(tidy->vertexCount(), raw.vertexCount());
        // A slice of a bar with 16 outline points: two rings of 16 on its sides (some shared by
        // place only where the flat sides meet the rounded ones) and two caps of 16.
        EXPECT_LE(tidy->vertexCount(), 4 * 16 + 8);
        EXPECT_EQ(tidy->normals().size(), tidy->vertices().size());
    }
    // The slices in the straight middle of the bar are alike: the same mesh, moved along z.
    const auto a = TidyPieceMesh(*slices[4]);
    const auto b = TidyPieceMesh(*slices[7]);
    ASSERT_EQ(a->vertexCount(), b->vertexCount());
    EXPECT_EQ(a->triangles(), b->triangles());
    const float shift = b->bounds().center.z - a->bounds().center.z;
    for (int i = 0; i < a->vertexCount(); ++i)
        EXPECT_LT(glm::distance(a->vertices()[i] + glm::vec3(0, 0, shift), b->vertices()[i]), 1e-3f);
}

TEST(PieceMeshTest, PiecesCutAcrossAndThenAlongAreClosedAndKeepTheirSoap) {
    // Columns first, then slices, as a grid's two sets of lines cut: the columns' flat cut faces
    // are split again by every slice, leaving runs of points along their edges.
    const auto slab = soap_shapes::RoundedBar(2.8f, 0.7f, 2.1f, 0.22f);
    std::vector<std::shared_ptr<engine::Mesh>> columns;
    std::shared_ptr<engine::Mesh> rest = slab;
    for (const float x : {-0.7f, 0.0f, 0.7f}) {
        const auto cut = engine::CutMesh(*rest, engine::Plane({1, 0, 0}, {x, 0, 0}));
        ASSERT_TRUE(cut);
        columns.push_back(cut->negative);
        rest = cut->positive;
    }
    columns.push_back(rest);
    float total = 0.0f;
    for (size_t c = 0; c < columns.size(); ++c)
        for (const auto& slice : Slices(columns[c], 14, 0.15f)) {
            SCOPED_TRACE(c);
            const auto tidy = TidyPieceMesh(*slice);
            EXPECT_EQ(mesh_checks::OpenEdges(*tidy), 0);
            EXPECT_NEAR(mesh_checks::Volume(*tidy), mesh_checks::Volume(*slice), 1e-4f);
            total += mesh_checks::Volume(*tidy);
        }
    EXPECT_NEAR(total, mesh_checks::Volume(*slab), 1e-3f);
}

TEST(PieceMeshTest, FlatFacesStaySharpAndRoundSidesStaySmooth) {
    const auto slices = Slices(soap_shapes::Log(0.75f, 2.0f), 4, 0.5f);
    const auto tidy = TidyPieceMesh(*slices[1]);
    int caps = 0, sides = 0;
    for (const glm::vec3& n : tidy->normals()) {
        if (std::abs(std::abs(n.z) - 1.0f) < 1e-4f) ++caps;
        if (std::abs(n.z) < 1e-4f) ++sides;
    }
    EXPECT_EQ(caps, 2 * 16);   // each cut face keeps its own corners, facing along z
    EXPECT_EQ(sides, 2 * 16);  // the round side's points are shared round the log
    EXPECT_EQ(tidy->vertexCount(), caps + sides);
}

}  // namespace
