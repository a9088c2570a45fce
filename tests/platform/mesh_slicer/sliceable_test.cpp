/*
 * Exercises cutting an object in two with a plane, from the request to the completion callback and
 * the two parts it hands back. Each test builds a cube block in a fresh world, calls Slice with a
 * plane in world space and a slice id, and reads the result the callback received. The callback
 * runs before Slice returns, so results are checked without stepping the world. The original stays
 * in the world, marked as replaced, until the frame ends.
 */
#include "platform/mesh_slicer/sliceable.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "platform/engine_components.h"
#include "platform/physics/box_collider.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/transform.h"
#include "tests/support/test_world.h"

namespace {

class SliceableTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::RegisterEngineComponents(); }

    // The primitive cube spans -0.5 to 0.5 on each local axis, so the scale passed here is also
    // the block's size in world units.
    engine::Sliceable& Block(glm::vec3 position, glm::vec3 scale) {
        engine::GameObject& go = world.Create("Block");
        go.transform().SetLocalPosition(position);
        go.transform().SetLocalScale(scale);
        go.AddComponent<engine::MeshFilter>().sharedMesh =
            engine::Mesh::CreatePrimitive(engine::PrimitiveType::Cube);
        go.AddComponent<engine::MeshRenderer>();
        go.AddComponent<engine::BoxCollider>();
        return go.AddComponent<engine::Sliceable>();
    }

    engine::TestWorld world;
};

TEST_F(SliceableTest, ACutReplacesTheObjectByTwoFittedPartsInWorldSpace) {
    engine::Sliceable& block = Block({10, 0, 0}, {2, 1, 1});
    int completions = 0;
    engine::SliceResult result;
    // World x = 10.5 is local x = 0.25 on a block twice as wide.
    block.Slice(engine::Plane({1, 0, 0}, {10.5f, 0, 0}), 7, [&](const engine::SliceResult& r) {
        ++completions;
        result = r;
    });
    // No frame has been stepped yet, so this also pins that the callback runs inside Slice.
    EXPECT_EQ(completions, 1);
    ASSERT_TRUE(result.sliced);
    EXPECT_TRUE(block.replaced());
    const auto* right = result.positive->GetComponent<engine::BoxCollider>();
    const auto* leftBox = result.negative->GetComponent<engine::BoxCollider>();
    // Colliders are measured in the local space of the block. The cut at 0.25 leaves 0.25 to 0.5
    // on the positive side, so the centre is 0.375 and the size 0.25. The negative side runs from
    // -0.5 to 0.25, with centre -0.125 and size 0.75.
    EXPECT_NEAR(right->center().x, 0.375f, 1e-5f);
    EXPECT_NEAR(right->size().x, 0.25f, 1e-5f);
    EXPECT_NEAR(leftBox->center().x, -0.125f, 1e-5f);
    EXPECT_NEAR(leftBox->size().x, 0.75f, 1e-5f);
    // The part keeps the scale of the block, which is why its collider can stay in local units.
    EXPECT_EQ(result.positive->transform().localScale(), glm::vec3(2, 1, 1));
    EXPECT_EQ(result.positive->GetComponent<engine::Sliceable>()->slicedBy, std::vector<int>{7});
    EXPECT_NE(result.positive->GetComponent<engine::MeshRenderer>(), nullptr);
    world.Step();  // the original goes at the end of the frame
    std::vector<engine::Sliceable*> left;
    engine::World::Current().FindObjectsOfType(left);
    EXPECT_EQ(left.size(), 2u);
}

TEST_F(SliceableTest, RefusedRequestsStillComplete) {
    engine::Sliceable& block = Block({0, 0, 0}, {1, 1, 1});
    engine::SliceResult last;
    int completions = 0;
    const auto done = [&](const engine::SliceResult& r) {
        ++completions;
        last = r;
    };
    block.Slice(engine::Plane({0, 1, 0}, {0, 5, 0}), 1, done);  // misses
    EXPECT_FALSE(last.sliced);
    EXPECT_FALSE(block.replaced());
    block.Slice(engine::Plane({0, 1, 0}, {0, 0, 0}), 2, done);
    ASSERT_TRUE(last.sliced);
    // Taken before the next request, because every completion overwrites last.
    engine::Sliceable& part = *last.positive->GetComponent<engine::Sliceable>();
    block.Slice(engine::Plane({1, 0, 0}, {0, 0, 0}), 3, done);  // already replaced
    EXPECT_FALSE(last.sliced);
    part.Slice(engine::Plane({1, 0, 0}, {0, 0, 0}), 2, done);  // the id it was made by
    EXPECT_FALSE(last.sliced);
    // One completion for each of the four requests: a miss, a cut, a block already replaced and a
    // repeated id.
    EXPECT_EQ(completions, 4);
    EXPECT_GT(engine::NewSliceId(), 0);
    EXPECT_NE(engine::NewSliceId(), engine::NewSliceId());
}

}  // namespace
