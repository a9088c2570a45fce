/*
 * Checks that a hit on one part of a ragdoll frees the other part too but pushes just the one
 * struck, and that freezing holds a moving part in place. The parts start with all constraints on
 * and join the body through its component list, which has to be filled before the world step that
 * links them back to the body.
 */
#include "harvo_runtime/ragdoll.h"

#include <gtest/gtest.h>

#include "platform/physics/box_collider.h"
#include "tests/support/test_world.h"

namespace {

class RagdollBodyTest : public ::testing::Test {
  protected:
    RagdollComponent& Part(RagdollBody& body, float x) {
        engine::GameObject& go = world.Create("part");
        go.transform().SetLocalPosition({x, 5, 0});
        go.AddComponent<engine::BoxCollider>();
        go.AddComponent<engine::Rigidbody>().SetConstraints(engine::RigidbodyConstraints::FreezeAll);
        RagdollComponent& part = go.AddComponent<RagdollComponent>();
        body.components.push_back(&part);
        return part;
    }
    engine::TestWorld world;
};

TEST_F(RagdollBodyTest, AHitReleasesEveryPartButPushesOnlyTheOneHit) {
    RagdollBody& body = world.Create("figure").AddComponent<RagdollBody>();
    RagdollComponent& hit = Part(body, 0);
    RagdollComponent& other = Part(body, 3);
    world.Step();  // the body hands itself to its parts
    ASSERT_EQ(hit.body.Get(), &body);
    hit.OnHit(glm::vec3(10, 0, 0));
    EXPECT_EQ(other.rigidbody()->constraints(), engine::RigidbodyConstraints::None);
    // Both velocities are read before another step, so the hit alone accounts for them.
    EXPECT_NEAR(hit.rigidbody()->velocity().x, 10.0f, 1e-3f);
    EXPECT_NEAR(other.rigidbody()->velocity().x, 0.0f, 1e-6f);

    body.Freeze();
    const glm::vec3 held = hit.transform().position();
    // At 10 units a second, a part still free would drift about 5 units in this half second.
    world.StepSeconds(0.5);
    EXPECT_EQ(hit.rigidbody()->constraints(), engine::RigidbodyConstraints::FreezeAll);
    EXPECT_NEAR(glm::distance(hit.transform().position(), held), 0.0f, 1e-3f);
}

}  // namespace
