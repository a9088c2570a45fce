/*
 * Puts box colliders on a named layer and checks which of them a box sensor and a sphere sensor
 * report. A sensor sizes its result buffer when it starts, so the fixture sets the limit and mask
 * first and then steps the world. After that, a query fills the buffer and updates the overlap
 * count and flag, which the tests read back.
 */
#include "harvo_runtime/overlap_box.h"

#include <gtest/gtest.h>

#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/sphere_collider.h"
#include "tests/support/test_world.h"

namespace {

class OverlapBoxTest : public ::testing::Test {
  protected:
    // The layer needs its name before a test builds a mask from "Soap".
    void SetUp() override { engine::Physics::SetLayerName(8, "Soap"); }

    // A unit box collider at `position` on the "Soap" layer.
    void Piece(glm::vec3 position) {
        engine::GameObject& piece = world.Create("piece");
        piece.SetLayer(8);
        piece.transform().SetLocalPosition(position);
        piece.AddComponent<engine::BoxCollider>();
    }

    OverlapBox& Sensor(int resultMax, engine::LayerMask mask) {
        engine::GameObject& go = world.Create("sensor");
        go.AddComponent<engine::BoxCollider>().SetSize({4, 4, 4});
        go.AddComponent<engine::BoxCollider>();
        OverlapBox& box = go.AddComponent<OverlapBox>();
        box.resultMax = resultMax;
        box.layerMask = mask;
        world.Step();  // starts it: buffer and half extents
        return box;
    }

    engine::TestWorld world;
};

TEST_F(OverlapBoxTest, ReportsAtMostItsBufferAndOnlyItsLayers) {
    // The five unit boxes have centres from x -1.2 to 1.2, so they fit inside the 4-unit collider,
    // which spans -2 to 2. They outnumber the buffer of 3, so the count has to stop there.
    for (int i = 0; i < 5; ++i)
        Piece({static_cast<float>(i) * 0.6f - 1.2f, 0, 0});
    Piece({10, 0, 0});  // outside the box
    OverlapBox& box = Sensor(3, engine::LayerMask::GetMask({"Soap"}));
    EXPECT_EQ(box.hitResult.size(), 3u);
    EXPECT_TRUE(box.Overlap());
    EXPECT_EQ(box.overlapCount, 3);
    box.resultMax = 20;  // read only when it starts
    box.Overlap();
    EXPECT_EQ(box.overlapCount, 3);
}

TEST_F(OverlapBoxTest, TheDefaultEmptyMaskMatchesNothing) {
    Piece({0, 0, 0});
    OverlapBox& box = Sensor(20, engine::LayerMask());
    EXPECT_FALSE(box.Overlap());
    EXPECT_FALSE(box.hasOverlaped());
}

TEST_F(OverlapBoxTest, SphereRadiusStaysSetAfterAnOverlapWithOne) {
    Piece({3, 0, 0});
    engine::GameObject& go = world.Create("sphere");
    OverlapSphere& sphere = go.AddComponent<OverlapSphere>();
    sphere.layerMask = engine::LayerMask::GetMask({"Soap"});
    sphere.radius = 1.0f;
    world.Step();
    EXPECT_FALSE(sphere.Overlap());
    // The piece's near face is at x 2.5, out of reach for radius 1 but within reach for 3. The
    // radius passed here replaces the field, so later queries use it too.
    EXPECT_TRUE(sphere.Overlap(3.0f));
    EXPECT_EQ(sphere.radius, 3.0f);
    EXPECT_TRUE(sphere.hasOverlaped());
}

}  // namespace
