// The broadphase's strays: dynamic bodies of a layer that ignores itself (thrown soap pieces) are
// paired with everything else but never among themselves, and every query still finds them. Seen
// through the engine's own calls (the broadphase is Bullet's side of platform/physics).
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/game_object.h"
#include "tests/support/test_world.h"

namespace engine {
namespace {

constexpr int kLoose = 12;  // ignores itself, as thrown pieces do
constexpr float kStep = 1.0f / 60.0f;

// Counts the trigger entries its object hears of.
class Entries : public Behaviour {
  public:
    int count = 0;
    void OnTriggerEnter(Collider&) override { ++count; }
};

class BroadphaseTest : public ::testing::Test {
  protected:
    BroadphaseTest() {
        Physics::IgnoreLayerCollision(kLoose, kLoose);
        GameObject& floor = world.Create("floor");
        floor.transform().SetLocalPosition({0, -0.5f, 0});
        floor.AddComponent<BoxCollider>().SetSize({40, 1, 40});
    }
    // A unit box falling from `at`, on `layer`.
    Rigidbody& Box(const std::string& name, glm::vec3 at, int layer) {
        GameObject& g = world.Create(name);
        g.SetLayer(layer);
        g.transform().SetLocalPosition(at);
        g.AddComponent<BoxCollider>();
        return g.AddComponent<Rigidbody>();
    }
    static float Height(const Rigidbody& body) { return body.transform().position().y; }

    TestWorld world{kStep};
};

TEST_F(BroadphaseTest, StraysFallThroughEachOtherOntoTheFloorAndCarryOthers) {
    Rigidbody& low = Box("low", {0, 1, 0}, kLoose);
    Rigidbody& high = Box("high", {0, 3, 0}, kLoose);
    Rigidbody& rider = Box("rider", {5, 3, 0}, 0);  // lands on a stray
    Rigidbody& under = Box("under", {5, 1, 0}, kLoose);
    world.StepSeconds(2.0);
    EXPECT_NEAR(Height(low), 0.5f, 0.05f);
    EXPECT_NEAR(Height(high), 0.5f, 0.05f);  // through the other stray, onto the floor
    EXPECT_NEAR(Height(under), 0.5f, 0.05f);
    EXPECT_NEAR(Height(rider), 1.5f, 0.05f);
}

TEST_F(BroadphaseTest, AStrayKnockedUpOffTheFloorFallsStraightBack) {
    // Its bounds in the tree reach well ahead of it, so it stays paired with the floor for a while
    // after it has left it: the contacts it had when resting must not hold it up on the way down.
    Rigidbody& box = Box("box", {0, 0.5f, 0}, kLoose);
    world.StepSeconds(0.5);  // at rest on the floor
    box.SetVelocity({0, 2, 0});
    float highest = 0.0f;
    for (int i = 0; i < 60; ++i) {
        world.Step();
        highest = std::max(highest, Height(box));
    }
    EXPECT_NEAR(highest, 0.5f + 2.0f * 2.0f / (2.0f * 9.81f), 0.03f);
    EXPECT_NEAR(Height(box), 0.5f, 0.02f);  // and down again within the second
}

TEST_F(BroadphaseTest, AStrayLandsOnAFrozenBody) {
    Rigidbody& post = Box("post", {0, 1, 0}, 0);
    post.SetConstraints(RigidbodyConstraints::FreezeAll);
    Rigidbody& piece = Box("piece", {0, 4, 0}, kLoose);
    world.StepSeconds(2.0);
    EXPECT_NEAR(Height(piece), 2.0f, 0.05f);
}

TEST_F(BroadphaseTest, RaysOverlapsAndTriggersFindStrays) {
    Rigidbody& piece = Box("piece", {3, 5, 0}, kLoose);
    piece.SetUseGravity(false);
    GameObject& volume = world.Create("volume");
    volume.transform().SetLocalPosition({3.7f, 5, 0});  // over the piece's right edge
    volume.AddComponent<BoxCollider>().SetTrigger(true);
    Entries& entries = volume.AddComponent<Entries>();
    world.Step(2);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({2.8f, 20, 0}, {0, -1, 0}), hit));
    EXPECT_EQ(hit.collider->gameObject().name, "piece");
    Collider* found[4] = {};
    const int count = Physics::OverlapBoxNonAlloc({2.8f, 5, 0}, glm::vec3(0.2f), found);
    int pieces = 0;
    for (int i = 0; i < count; ++i)
        pieces += found[i]->gameObject().name == "piece";
    EXPECT_EQ(pieces, 1);
    EXPECT_EQ(entries.count, 1);
}

TEST_F(BroadphaseTest, AStrayThatLeavesTheLayerCollidesWithStraysAgainAndOneThatGoesLeavesNothing) {
    Rigidbody& low = Box("low", {0, 1, 0}, kLoose);
    Rigidbody& high = Box("high", {0, 1.6f, 0}, kLoose);
    Rigidbody& gone = Box("gone", {4, 1, 0}, kLoose);
    world.Step(4);                        // falling, the two strays inside each other
    high.gameObject().SetLayer(0);        // no longer a stray: it is pushed out of the stray below
    DestroyImmediate(gone.gameObject());  // in the middle of its fall
    world.StepSeconds(2.0);
    EXPECT_NEAR(Height(low), 0.5f, 0.05f);
    EXPECT_NEAR(Height(high), 1.5f, 0.05f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({4, 20, 0}, {0, -1, 0}), hit));
    EXPECT_EQ(hit.collider->gameObject().name, "floor");
}

}  // namespace
}  // namespace engine
