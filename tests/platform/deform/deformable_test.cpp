/*
 * A cube goes through a Deformable, and the tests read the result from the bounds of the mesh it
 * produces, so one coordinate shows what the listed deformers did. The fixture hangs the cube on
 * the mesh filter and adds the Deformable; each test then lists its deformers and refreshes the
 * mesh through a world step or ForceImmediateUpdate.
 */
#include "platform/deform/deformable.h"

#include <cmath>

#include <gtest/gtest.h>

#include "platform/deform/deformers.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_filter.h"
#include "platform/scene/game_object.h"
#include "tests/support/test_world.h"

namespace {

class DeformableTest : public ::testing::Test {
  protected:
    void SetUp() override {
        filter = &go.AddComponent<engine::MeshFilter>();
        filter->sharedMesh = shared;
        deformable = &go.AddComponent<engine::Deformable>();
    }

    float Top() const { return deformable->mesh()->bounds().max().y; }
    float Right() const { return deformable->mesh()->bounds().max().x; }

    // Must stay declared before `go`, whose initializer calls it; members initialise in
    // declaration order.
    engine::TestWorld world;
    engine::GameObject& go = world.Create("Soap");
    std::shared_ptr<engine::Mesh> shared = engine::Mesh::CreatePrimitive(engine::PrimitiveType::Cube);
    engine::MeshFilter* filter = nullptr;
    engine::Deformable* deformable = nullptr;
};

TEST_F(DeformableTest, ReshapesItsOwnCopyEachFrameFromTheUndeformedMesh) {
    auto& skew = go.AddComponent<engine::SkewDeformer>();
    deformable->deformers = {&skew};
    world.Step();
    EXPECT_NEAR(Right(), 1.5f, 1e-5f);
    world.Step();  // not skewed twice
    EXPECT_NEAR(Right(), 1.5f, 1e-5f);
    EXPECT_EQ(filter->sharedMesh, deformable->mesh());
    // The source cube keeps its half width of 0.5, although the filter now shows the deformed
    // mesh.
    EXPECT_NEAR(shared->bounds().max().x, 0.5f, 1e-6f);
    skew.top = 1.5f;  // settings are read at every update
    world.Step();
    EXPECT_NEAR(Right(), 1.0f, 1e-5f);
}

TEST_F(DeformableTest, AppliesEnabledDeformersInListOrder) {
    auto& stretch = go.AddComponent<engine::SquashAndStretchDeformer>();
    stretch.curvature = 1.0f;  // the cube's span doubles in height
    auto& skew = go.AddComponent<engine::SkewDeformer>();
    deformable->deformers = {&stretch, &skew};
    deformable->ForceImmediateUpdate();
    EXPECT_NEAR(Top(), 1.0f, 1e-5f);
    // Doubling the height narrows the width by sqrt(2), to about 0.354; the skew then adds its
    // full 1.
    EXPECT_NEAR(Right(), 0.5f / std::sqrt(2.0f) + 1.0f, 1e-4f);  // skewed after the stretch
    deformable->deformers = {&skew, &stretch};
    deformable->ForceImmediateUpdate();
    // The other order stretches the already skewed edge: 1.5 / sqrt(2) is about 1.061.
    EXPECT_NEAR(Right(), 1.5f / std::sqrt(2.0f), 1e-4f);
    skew.SetEnabled(false);
    deformable->ForceImmediateUpdate();
    EXPECT_NEAR(Right(), 0.5f / std::sqrt(2.0f), 1e-4f);
}

}  // namespace
