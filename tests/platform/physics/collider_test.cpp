/*
 * Checks what a collider reports about itself and how soon the physics world follows a change to
 * it. Small scenes are built in the fixture's world, and bounds, the attached body or what a
 * downward ray meets are compared with values worked out by hand. Where a change must count at
 * once, the query follows it with no step between, since a step could bring the world up to date
 * and hide a late reshape. Resting and falling are judged after a stretch of simulated time
 * instead.
 */
#include "platform/physics/collider.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene/game_object.h"
#include "tests/support/test_world.h"
#include "tests/support/vector_near.h"

namespace engine {
namespace {

using engine::testing::IsNear;

class ColliderTest : public ::testing::Test {
  protected:
    TestWorld world{0.02f};
};

// No step is taken here, so the bounds have to follow from the transforms as they stand. The
// extents are those of an upright box around the turned shape: an eighth of a turn about z gives
// 0.5 * 0.7071 + 1 * 0.7071 = 1.0607 in x, and the centre (0, 1, 0) swings to (-0.7071, 0.7071,
// 0).
TEST_F(ColliderTest, BoundsTakeTheWorldPoseAndScale) {
    struct Case {
        const char* name;
        bool sphere;
        // Parent and own scale multiply per axis, and a mirroring sign must not reach the extents:
        // half sizes (0.5, 1, 1.5) under (1, 2, 1) and (-1, 1, 1) become (0.5, 2, 1.5).
        glm::vec3 position, euler, parentScale, scale;
        glm::vec3 center, extents;
    };
    // Box: size (1, 2, 3), centre (0, 1, 0). Sphere: radius 0.5, centre (0, 1, 0).
    const std::vector<Case> cases = {
        {"box", false, {5, 0, 0}, {0, 0, 0}, {1, 1, 1}, {1, 1, 1}, {5, 1, 0}, {0.5f, 1, 1.5f}},
        {"box scaled", false, {5, 0, 0}, {0, 0, 0}, {1, 1, 1}, {2, 1, 1}, {5, 1, 0}, {1, 1, 1.5f}},
        {"box scaled by its parent, mirrored",
         false,
         {0, 0, 0},
         {0, 0, 0},
         {1, 2, 1},
         {-1, 1, 1},
         {0, 2, 0},
         {0.5f, 2, 1.5f}},
        {"box turned a quarter about y",
         false,
         {0, 0, 0},
         {0, 90, 0},
         {1, 1, 1},
         {1, 1, 1},
         {0, 1, 0},
         {1.5f, 1, 0.5f}},
        {"box turned an eighth about z",
         false,
         {0, 0, 0},
         {0, 0, 45},
         {1, 1, 1},
         {1, 1, 1},
         {-0.7071f, 0.7071f, 0},
         {1.0607f, 1.0607f, 1.5f}},
        {"sphere", true, {0, 0, 3}, {0, 0, 0}, {1, 1, 1}, {1, 1, 1}, {0, 1, 3}, {0.5f, 0.5f, 0.5f}},
        {"sphere takes the largest scale",
         true,
         {0, 0, 0},
         {0, 0, 0},
         {1, 1, 1},
         {1, 3, 2},
         {0, 3, 0},
         {1.5f, 1.5f, 1.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& parent = world.Create("parent");
        parent.transform().SetLocalScale(c.parentScale);
        GameObject& g = world.Create(c.name);
        g.transform().SetParent(&parent.transform(), false);
        g.transform().SetLocalPosition(c.position);
        g.transform().SetLocalEulerAngles(c.euler);
        g.transform().SetLocalScale(c.scale);
        Collider* collider = nullptr;
        if (c.sphere) {
            // A sphere stays round under uneven scale: its radius takes the largest factor, its
            // centre the factor of its own axis. Scale (1, 3, 2) gives a radius of 0.5 * 3 = 1.5
            // and a centre at y = 3.
            auto& sphere = g.AddComponent<SphereCollider>();
            sphere.SetCenter({0, 1, 0});
            collider = &sphere;
        } else {
            auto& box = g.AddComponent<BoxCollider>();
            box.SetSize({1, 2, 3});
            box.SetCenter({0, 1, 0});
            collider = &box;
        }
        const Bounds b = collider->bounds();
        EXPECT_THAT(b.center, IsNear(c.center, 1e-4f));
        EXPECT_THAT(b.extents, IsNear(c.extents, 1e-4f));
    }
}

TEST_F(ColliderTest, TheAttachedRigidbodyIsTheNearestEnabledOneUpTheHierarchy) {
    GameObject& root = world.Create("root");
    Rigidbody& rootBody = root.AddComponent<Rigidbody>();
    GameObject& middle = world.Create("middle");
    middle.transform().SetParent(&root.transform());
    Rigidbody& middleBody = middle.AddComponent<Rigidbody>();
    GameObject& leaf = world.Create("leaf");
    leaf.transform().SetParent(&middle.transform());
    Collider& collider = leaf.AddComponent<BoxCollider>();
    Collider& loose = world.Create("loose").AddComponent<SphereCollider>();

    EXPECT_EQ(collider.attachedRigidbody(), &middleBody);
    // A disabled body is passed over, so the answer moves up to the root's without a step in
    // between.
    middleBody.SetEnabled(false);
    EXPECT_EQ(collider.attachedRigidbody(), &rootBody);
    Rigidbody& own = leaf.AddComponent<Rigidbody>();
    EXPECT_EQ(collider.attachedRigidbody(), &own);
    EXPECT_EQ(loose.attachedRigidbody(), nullptr);
}

TEST_F(ColliderTest, ChangesToCollidersReshapeTheirBodyAtOnce) {
    struct Change {
        const char* name;
        void (*apply)(GameObject&, BoxCollider&);
        const char* hit;  // what a ray from above meets first, and at which height
        float top;
    };
    // The piece's origin stays at y = 0, so a top is the centre's height plus half the size: 0.5 /
    // 2 = 0.25 for the smaller box, 0.5 + 0.5 = 1 for the raised one, 2 + 0.5 = 2.5 for the
    // child's ball. A trigger keeps its top because this ray meets triggers too.
    const std::vector<Change> changes = {
        {"as built", [](GameObject&, BoxCollider&) {}, "piece", 0.5f},
        {"smaller",
         [](GameObject&, BoxCollider& b) {
             b.SetSize({1, 0.5f, 1});
         },
         "piece", 0.25f},
        {"centre moved up",
         [](GameObject&, BoxCollider& b) {
             b.SetCenter({0, 0.5f, 0});
         },
         "piece", 1.0f},
        {"object scaled",
         [](GameObject& g, BoxCollider&) {
             g.transform().SetLocalScale({2, 2, 2});
         },
         "piece", 1.0f},
        {"a ball added on top",
         [](GameObject& g, BoxCollider&) {
             g.AddComponent<SphereCollider>().SetCenter({0, 1, 0});
         },
         "piece", 1.5f},
        {"a child with a ball",
         [](GameObject& g, BoxCollider&) {
             // The table holds plain function pointers, so these lambdas can't capture the
             // fixture's world and use the free function instead.
             GameObject& child = CreateGameObject("child");
             child.transform().SetParent(&g.transform(), false);
             child.transform().SetLocalPosition({0, 2, 0});
             child.AddComponent<SphereCollider>();
         },
         "child", 2.5f},
        {"box made a trigger", [](GameObject&, BoxCollider& b) { b.SetTrigger(true); }, "piece", 0.5f},
    };
    // Frozen, and gliding sideways (so that each step writes a new pose back first).
    for (const bool moving : {false, true})
        for (const Change& c : changes) {
            SCOPED_TRACE(std::string(c.name) + (moving ? ", moving" : ", frozen"));
            world.Restart(0.02f);
            GameObject& piece = world.Create("piece");
            BoxCollider& box = piece.AddComponent<BoxCollider>();
            Rigidbody& body = piece.AddComponent<Rigidbody>();
            body.SetConstraints(RigidbodyConstraints::FreezeAll);
            world.Step();
            if (moving) {
                // Gravity is off so that the glide stays level and the heights in the table hold
                // for both runs.
                body.SetConstraints(RigidbodyConstraints::None);
                body.SetUseGravity(false);
                body.AddForce({1, 0, 0}, ForceMode::Impulse);
                world.Step(3);
            }
            c.apply(piece, box);
            // The ray has to follow the glide, so it starts above where the piece is now and not
            // above the origin.
            const float x = piece.transform().position().x;
            RaycastHit hit;
            ASSERT_TRUE(Physics::Raycast(Ray({x, 10, 0}, {0, -1, 0}), hit));  // before any further step
            EXPECT_EQ(hit.collider->gameObject().name, c.hit);
            EXPECT_NEAR(hit.point.y, c.top, 1e-3f);
            // The child's ball has no body of its own and must still count as part of the piece's.
            EXPECT_EQ(hit.collider->attachedRigidbody(), &body);
        }
}

TEST_F(ColliderTest, ASwitchedOffColliderIsGoneFromTheSimulation) {
    GameObject& floor = world.Create("floor");
    floor.transform().SetLocalScale({20, 1, 20});
    Collider& ground = floor.AddComponent<BoxCollider>();
    GameObject& ball = world.Create("ball");
    ball.transform().SetLocalPosition({0, 1, 0});
    ball.AddComponent<SphereCollider>();
    Rigidbody& body = ball.AddComponent<Rigidbody>();
    // The ball starts touching the floor's top at 0.5, and three seconds give it time to fall
    // asleep there.
    world.StepSeconds(3.0);
    EXPECT_NEAR(ball.transform().position().y, 1.0f, 0.03f);
    EXPECT_TRUE(body.isSleeping());
    ground.SetEnabled(false);  // what rested on it wakes and falls
    world.StepSeconds(0.5);
    // Half a second of free fall is 0.5 * 9.81 * 0.25 = 1.23, which takes the ball from 1 to about
    // -0.23.
    EXPECT_LT(ball.transform().position().y, 0.0f);
    // At x = 5 the ray is within the floor's old half width of 10 but clear of the ball, so a hit
    // could come from the floor alone.
    EXPECT_FALSE(Physics::Raycast(Ray({5, 10, 0}, {0, -1, 0})));
}

}  // namespace
}  // namespace engine
