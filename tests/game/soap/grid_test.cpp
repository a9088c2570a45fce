/*
 * Checks how a grid turns a gap and a count into lines and cutting planes. The lines are children
 * of the grid, the x set first and the z set after it, and GetLineTF and GetPlane share that
 * index. Setting the fields changes nothing until GridChanged is called, which is why the tests go
 * through Build.
 */
#include "game/soap/grid.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "platform/engine_components.h"
#include "platform/scene/transform.h"
#include "tests/support/test_world.h"
#include "tests/support/vector_near.h"

namespace {

using engine::testing::IsNear;

class GridTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::RegisterEngineComponents();
        engine::GameObject& line = world.Create("Line");
        line.SetActive(false);  // a template kept hidden in the scene
        grid = &world.Create("Grid").AddComponent<Grid>();
        grid->lineTemplate = &line;
        // Away from the origin, so a plane built from local instead of world positions would miss
        // its line.
        grid->transform().SetLocalPosition({5, 0, 3});
    }

    // Stores the values even when GridChanged then refuses them; the lines, not the fields, show
    // what was accepted.
    Grid& Build(glm::vec2 gap, glm::ivec2 count) {
        grid->gap = gap;
        grid->count = count;
        grid->GridChanged();
        return *grid;
    }

    engine::TestWorld world;
    Grid* grid = nullptr;
};

TEST_F(GridTest, LaysOutBothSetsCentredWithTheirPlanesAcrossXThenZ) {
    Build({1, 2}, {3, 2});
    ASSERT_EQ(grid->childCount(), 5);
    // Offsets are (i - (count - 1) / 2) * gap. Across x, 3 lines with gap 1 give -1, 0, 1; across
    // z, 2 lines with gap 2 give -1, 1. On its other axis a line stands at that axis's first
    // offset, here -1.
    const glm::vec3 local[] = {{-1, 0, -1}, {0, 0, -1}, {1, 0, -1}, {-1, 0, -1}, {-1, 0, 1}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_THAT(grid->GetLineTF(i)->localPosition(), IsNear(local[i], 1e-5f));
        EXPECT_TRUE(grid->GetLineTF(i)->gameObject()->activeSelf());
        const engine::Plane plane = grid->GetPlane(i);
        // Through the line's world position, across local x for the first set and local z after.
        EXPECT_NEAR(plane.GetDistanceToPoint(grid->GetLineTF(i)->position()), 0.0f, 1e-5f);
        const glm::vec3 across = i < 3 ? glm::vec3(1, 0, 0) : glm::vec3(0, 0, 1);
        // The absolute value accepts a normal pointing either way along the axis.
        EXPECT_NEAR(std::abs(glm::dot(plane.normal, across)), 1.0f, 1e-5f) << "line " << i;
    }
}

TEST_F(GridTest, OneLineOfEachSitsAtTheCentre) {
    Build({1, 1}, {1, 1});
    ASSERT_EQ(grid->childCount(), 2);
    EXPECT_THAT(grid->GetLineTF(0)->position(), IsNear(glm::vec3{5, 0, 3}, 1e-5f));
    EXPECT_THAT(grid->GetLineTF(1)->position(), IsNear(glm::vec3{5, 0, 3}, 1e-5f));
}

TEST_F(GridTest, ARebuildReplacesTheLinesAndANonPositiveCountLeavesThemAlone) {
    Build({1, 1}, {3, 2});
    Build({1, 1}, {1, 2});
    // 1 + 2 lines, counted straight after the rebuild, so the 5 old ones must already be gone from
    // the children.
    EXPECT_EQ(grid->childCount(), 3);
    engine::Transform* first = grid->GetLineTF(0);
    for (const glm::ivec2 count : {glm::ivec2(0, 2), glm::ivec2(2, 0), glm::ivec2(-1, 3)}) {
        Build({4, 4}, count);
        EXPECT_EQ(grid->childCount(), 3);
        EXPECT_EQ(grid->GetLineTF(0), first);
        // Still the layout from gap 1 and count (1, 2): z is (0 - 0.5) * 1 = -0.5. The refused gap
        // of 4 has moved nothing.
        EXPECT_THAT(first->localPosition(), IsNear(glm::vec3{0, 0, -0.5f}, 1e-5f));
    }
}

}  // namespace
