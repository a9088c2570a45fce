/*
 * Checks the static physics queries (box and sphere overlaps, single and multi-hit raycasts), the
 * layer collision matrix and the layer names and masks. Most tests place colliders in the
 * fixture's world, query at once or after some steps, then compare counts, object names and hit
 * data with values worked out by hand from the geometry. No query takes a world argument, and
 * layer names and ignored layer pairs are set through the same static Physics calls, so they are
 * state shared by whatever runs against the current world. The expected numbers rest on the
 * default shapes: a box one unit wide and a sphere of radius 0.5.
 */
#include "platform/physics/physics.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/base/log.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene/game_object.h"
#include "tests/support/test_world.h"
#include "tests/support/vector_near.h"

namespace engine {
namespace {

using engine::testing::IsNear;

using ::testing::UnorderedElementsAre;
using ::testing::UnorderedElementsAreArray;

// Copies the names in the order given. Queries promise no order here, so callers compare the
// result with unordered matchers.
std::vector<std::string> Names(std::span<Collider* const> colliders) {
    std::vector<std::string> names;
    for (const Collider* c : colliders)
        names.push_back(c->gameObject().name);
    return names;
}

class PhysicsTest : public ::testing::Test {
  protected:
    // Places the object and sets its layer before the collider is added, then returns the collider
    // so that a test can go on to resize it, turn it or make it a trigger.
    template <class Shape = BoxCollider>
    Shape& Make(const std::string& name, glm::vec3 position, int layer = 0) {
        GameObject& g = world.Create(name);
        g.transform().SetLocalPosition(position);
        g.SetLayer(layer);
        return g.AddComponent<Shape>();
    }

    // A step lasts 0.02 seconds; expected travel is worked out from this.
    TestWorld world{0.02f};
};

TEST_F(PhysicsTest, OverlapQueriesHonourMasksAndBufferLengths) {
    // The names must be set before the case table is built, because GetMask looks them up at that
    // moment.
    Physics::SetLayerName(8, "Sliceable");
    Physics::SetLayerName(9, "Wall");
    // The five pieces stand at x = -2 to 2 and the walls one unit above and below the middle, so
    // seven colliders lie within reach. The one at z = 20 shares the pieces' layer but is out of
    // range of both query shapes.
    for (int i = 0; i < 5; ++i)
        Make("piece" + std::to_string(i), {static_cast<float>(i) - 2.0f, 0, 0}, 8);
    Make("wall a", {0, 1, 0}, 9);
    Make("wall b", {0, -1, 0}, 9);
    Make("far", {0, 0, 20}, 8);

    struct Case {
        const char* name;
        LayerMask mask;
        // Slots offered to the query, which may be fewer than there are hits; count is then capped
        // at this number.
        size_t buffer;
        int count;
    };
    const std::vector<Case> cases = {
        {"everything", LayerMask::Everything(), 10, 7},
        {"one layer by name", LayerMask::GetMask({"Wall"}), 10, 2},
        {"two layers by number", LayerMask::FromLayers({8, 9}), 10, 7},
        {"a layer nobody uses", LayerMask::FromLayers({3}), 10, 0},
        {"buffer shorter than the hits", LayerMask::Everything(), 3, 3},
        {"buffer as long as the hits", LayerMask::GetMask({"Sliceable", "Wall"}), 7, 7},
        {"empty mask", LayerMask(), 10, 0},
        {"empty buffer", LayerMask::Everything(), 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool sphere : {false, true}) {
            std::array<Collider*, 10> buffer{};
            // The query sees only the first c.buffer slots of a ten-slot array, so a write past
            // the end of its span shows up in the slots behind it.
            const std::span<Collider*> results(buffer.data(), c.buffer);
            const int count = sphere ? Physics::OverlapSphereNonAlloc({0, 0, 0}, 3.0f, results, c.mask)
                                     : Physics::OverlapBoxNonAlloc({0, 0, 0}, {3, 2, 1}, results,
                                                                   glm::quat(1, 0, 0, 0), c.mask);
            EXPECT_EQ(count, c.count) << (sphere ? "sphere" : "box");
            for (int i = 0; i < count; ++i)
                EXPECT_TRUE(c.mask.Contains(buffer[i]->gameObject().layer()));
            // With three slots and seven hits, count is 3 and slots 3 to 9 must still be null.
            EXPECT_TRUE(std::all_of(buffer.begin() + count, buffer.end(), [](Collider* c) { return !c; }));
        }
    }
}

TEST_F(PhysicsTest, OverlapQueriesTestRealShapes) {
    Make<SphereCollider>("ball", {0, 0, 0});
    Make("crate", {4, 0, 0}).transform().SetEulerAngles({0, 45, 0});
    struct Case {
        const char* name;
        glm::vec3 center;
        glm::vec3 halfExtents;
        glm::quat orientation;
        std::vector<std::string> found;
    };
    // glm::quat takes w first, so this is the identity rotation.
    const glm::quat level(1, 0, 0, 0);
    const glm::quat turned = EulerToQuat({0, 0, 45});
    // In the first case the probe's nearest corner is (0.4, 0.4), which is 0.57 from the ball's
    // centre and so outside its radius of 0.5. The turned thin box is centred 0.99 away and
    // reaches 0.6 back along the diagonal, which puts its end at 0.39, inside the ball. For the
    // last crate case, the nearest corner is 0.5 from the crate's centre in both x and z; the sum
    // of 1.0 exceeds the 0.707 at which the turned faces lie.
    const std::vector<Case> cases = {
        // Each probe's bounding box meets the ball's or the crate's; the shapes decide.
        {"box off the ball's box corner", {0.6f, 0.6f, 0}, {0.2f, 0.2f, 0.2f}, level, {}},
        {"box touching the ball", {0.6f, 0.0f, 0}, {0.2f, 0.2f, 0.2f}, level, {"ball"}},
        {"thin box level above the ball", {0.7f, 0.7f, 0}, {0.6f, 0.05f, 0.05f}, level, {}},
        {"thin box turned onto the ball", {0.7f, 0.7f, 0}, {0.6f, 0.05f, 0.05f}, turned, {"ball"}},
        // The crate is turned 45 degrees about y: a corner reaches out to x = 4 - 0.707.
        {"box at the crate's turned corner", {3.4f, 0, 0}, {0.1f, 0.1f, 0.1f}, level, {"crate"}},
        {"box inside the crate's bounds, off its faces", {3.45f, 0, 0.55f}, {0.05f, 0.05f, 0.05f}, level, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::array<Collider*, 4> buffer{};
        const int count = Physics::OverlapBoxNonAlloc(c.center, c.halfExtents, buffer, c.orientation);
        EXPECT_THAT(Names(std::span(buffer.data(), count)), UnorderedElementsAreArray(c.found));
    }
    std::array<Collider*, 4> buffer{};
    // The centres are 1.39 apart. Radii of 0.35 and 0.5 leave a gap, while 1.0 and 0.5 overlap.
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({0.8f, 0.8f, 0.8f}, 0.35f, buffer), 0);  // in the box corner
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({0.8f, 0.8f, 0.8f}, 1.0f, buffer), 1);
}

TEST_F(PhysicsTest, QueriesSeeTriggersAndTransformMovesButNotSwitchedOffColliders) {
    BoxCollider& volume = Make("volume", {0, 0, 0});
    volume.SetTrigger(true);
    BoxCollider& crate = Make("crate", {0, 0, 0});
    Rigidbody& body = Make("body", {0, 0, 0}).gameObject().AddComponent<Rigidbody>();
    // Freezing keeps gravity from carrying the body away during the later step, so it can be found
    // at the origin again.
    body.SetConstraints(RigidbodyConstraints::FreezeAll);
    std::array<Collider*, 4> buffer{};
    // Reuses the one buffer for each call; the returned count keeps stale entries from an earlier
    // call out of the names.
    const auto found = [&] {
        return Names(std::span(buffer.data(), Physics::OverlapSphereNonAlloc({0, 0, 0}, 0.1f, buffer)));
    };
    EXPECT_THAT(found(), UnorderedElementsAre("volume", "crate", "body"));  // before any step

    // Takes each object out of reach in a different way: by its collider, by its whole object, and
    // by its position. No step runs before the query, so all three changes must count at once.
    crate.SetEnabled(false);
    volume.gameObject().SetActive(false);
    body.transform().SetLocalPosition({0, 0, 5});  // a body moved by code, seen before the next step
    EXPECT_THAT(found(), UnorderedElementsAre());

    crate.SetEnabled(true);
    volume.gameObject().SetActive(true);
    body.transform().SetLocalPosition({0, 0, 0});
    world.Step();
    EXPECT_THAT(found(), UnorderedElementsAre("volume", "crate", "body"));
}

TEST_F(PhysicsTest, RayHitsReportPointNormalDistanceAndCollider) {
    Make("wall", {0, 0, 5}).SetSize({4, 4, 2});               // front face at z = 4
    Make<SphereCollider>("ball", {0, 3, 0}).SetRadius(1.0f);  // above the ray to the wall
    GameObject& scaled = world.Create("scaled");
    scaled.transform().SetLocalPosition({10, 0, 0});
    scaled.transform().SetLocalScale({2, 2, 2});
    // The centre is in local space, so the scale of 2 moves it to z = 2 and doubles the box's
    // size. Its near face is at z = 1, six units from the ray that starts at z = -5.
    scaled.AddComponent<BoxCollider>().SetCenter({0, 0, 1});  // a 2-unit box around (10, 0, 2)

    // Sine and cosine of 45 degrees. On a ball of radius 1 it gives both the offset of the hit
    // point from the centre and the components of the normal.
    const float s = 1.0f / std::sqrt(2.0f);
    struct Hit {
        Ray ray;
        std::string collider;
        glm::vec3 point, normal;
        float distance;
    };
    const std::vector<Hit> hits = {
        {Ray({0, 0, 0}, {0, 0, 1}), "wall", {0, 0, 4}, {0, 0, -1}, 4.0f},
        {Ray({1, 10, 5}, {0, -1, 0}), "wall", {1, 2, 5}, {0, 1, 0}, 8.0f},
        // Aimed at the ball's surface point 45 degrees round from its left.
        {Ray({-s - 4, 3 + s, 0}, {1, 0, 0}), "ball", {-s, 3 + s, 0}, {-s, s, 0}, 4.0f},
        {Ray({10, 0, -5}, {0, 0, 1}), "scaled", {10, 0, 1}, {0, 0, -1}, 6.0f},
    };
    for (const Hit& h : hits) {
        SCOPED_TRACE(h.collider);
        RaycastHit hit;
        // An ASSERT, because the lines below dereference the collider that only a hit fills in.
        ASSERT_TRUE(Physics::Raycast(h.ray, hit));
        EXPECT_EQ(hit.collider->gameObject().name, h.collider);
        EXPECT_THAT(hit.point, IsNear(h.point, 1e-3f));
        EXPECT_THAT(hit.normal, IsNear(h.normal, 1e-3f));
        EXPECT_NEAR(hit.distance, h.distance, 1e-3f);
    }
}

TEST_F(PhysicsTest, RaycastNonAllocFindsEveryColliderAlongTheRayWithinReach) {
    // Even boxes go on layer 9 and odd ones on layer 8, so a mask for layer 9 leaves box2 and
    // box4.
    for (int i = 1; i <= 5; ++i)
        Make("box" + std::to_string(i), {0, 0, 3.0f * static_cast<float>(i)}, i % 2 == 0 ? 9 : 8);
    // Spans x = 2.5 to 3.5, so the ray along z passes it by.
    Make("beside", {3, 0, 6});
    const Ray ray({0, 0, 0}, {0, 0, 1});

    struct Case {
        const char* name;
        float maxDistance;
        LayerMask mask;
        size_t buffer;
        int count;
    };
    // The short buffer case fixes only how many hits are stored, not which three of the five.
    const std::vector<Case> cases = {
        {"all of them", 100.0f, LayerMask::Everything(), 8, 5},
        {"cut short", 7.0f, LayerMask::Everything(), 8, 2},  // faces at 2.5, 5.5, 8.5, ...
        {"one layer", 100.0f, LayerMask::FromLayers({9}), 8, 2},
        {"short buffer", 100.0f, LayerMask::Everything(), 3, 3},
        {"empty mask", 100.0f, LayerMask(), 8, 0},
        {"no reach", 0.0f, LayerMask::Everything(), 8, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::array<RaycastHit, 8> buffer{};
        const int count =
            Physics::RaycastNonAlloc(ray, std::span(buffer.data(), c.buffer), c.maxDistance, c.mask);
        EXPECT_EQ(count, c.count);
        for (int i = 0; i < count; ++i) {
            EXPECT_TRUE(c.mask.Contains(buffer[i].collider->gameObject().layer()));
            EXPECT_LE(buffer[i].distance, c.maxDistance);
        }
        // Slots past the count must keep the unset collider they were created with.
        for (size_t i = count; i < buffer.size(); ++i)
            EXPECT_FALSE(buffer[i].collider.IsSet());
    }
    RaycastHit nearest;
    // box1 is nearer but on layer 8, so the mask must be applied before the nearest hit is chosen:
    // box2's face at 6 - 0.5 = 5.5.
    ASSERT_TRUE(Physics::Raycast(ray, nearest, 100.0f, LayerMask::FromLayers({9})));
    EXPECT_EQ(nearest.collider->gameObject().name, "box2");
    EXPECT_NEAR(nearest.distance, 5.5f, 1e-3f);
    EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, -1})));
}

TEST_F(PhysicsTest, RaysAndOverlapsFindPartsOfMovingBodiesWhereTheBodiesAre) {
    GameObject& player = world.Create("player");
    // The body sits on the parent and the collider on the child. Without gravity the motion is
    // along z only: 10 units a second for 5 steps of 0.02 seconds.
    player.AddComponent<Rigidbody>().SetUseGravity(false);
    GameObject& hull = world.Create("hull");
    hull.transform().SetParent(&player.transform());
    hull.transform().SetLocalPosition({0, 0, 2});
    hull.AddComponent<SphereCollider>();
    player.GetComponent<Rigidbody>()->SetVelocity({0, 0, 10});
    world.Step(5);  // one unit along z
    EXPECT_THAT(hull.transform().position(), IsNear(glm::vec3{0, 0, 3}, 1e-4f));

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({0, 5, 3}, {0, -1, 0}), hit));
    EXPECT_EQ(hit.collider.Get(), hull.GetComponent<Collider>());
    EXPECT_EQ(hit.collider->attachedRigidbody(), player.GetComponent<Rigidbody>());
    EXPECT_THAT(hit.point, IsNear(glm::vec3{0, 0.5f, 3}, 1e-3f));
    std::array<Collider*, 2> buffer{};
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 3}, 0.1f, buffer), 1);
    // The ball now reaches back only to z = 2.5, so a probe at its old place finds nothing unless
    // the query uses outdated positions.
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 2}, 0.1f, buffer), 0);
}

TEST_F(PhysicsTest, LayerCollisionMatrixIsSymmetricAndChecksItsLayers) {
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(3, 5));
    Physics::IgnoreLayerCollision(3, 5);
    // Set as (3, 5) and read as (5, 3); the pair is later cleared in the reversed order too.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(5, 3));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(3, 3));
    Physics::IgnoreLayerCollision(5, 3, false);
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(3, 5));

    // Must exist before the call whose message it is to catch.
    LogCapture log;
    Physics::IgnoreLayerCollision(3, 32);
    EXPECT_TRUE(log.Contains("layers are 0 to 31"));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(3, 32));
}

class LayerMaskTest : public ::testing::Test {
  protected:
    TestWorld world;
};

TEST_F(LayerMaskTest, NamesMapToLayersAndMasks) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    Physics::SetLayerName(8, "Sliceable");
    Physics::SetLayerName(31, "Top");
    EXPECT_EQ(LayerMask::NameToLayer("Sliceable"), 8);
    EXPECT_EQ(LayerMask::LayerToName(31), "Top");
    // Layer n is bit n. The unsigned literals matter for layer 31, which is the sign bit of a
    // signed int.
    EXPECT_EQ(LayerMask::GetMask({"Default", "Sliceable", "Top"}).value, 1u | (1u << 8) | (1u << 31));

    LogCapture log;
    // An unknown name adds no bit and logs a warning, while the known names beside it still count.
    EXPECT_EQ(LayerMask::GetMask({"Nowhere", "Sliceable"}).value, 1u << 8);
    EXPECT_TRUE(log.Contains("no layer is named 'Nowhere'", LogLevel::Warning));
    EXPECT_EQ(LayerMask::NameToLayer(""), -1);
    // Numbers outside 0 to 31 are dropped, leaving only bit 2.
    EXPECT_EQ(LayerMask::FromLayers({-1, 2, 32}).value, 1u << 2);
    EXPECT_FALSE(LayerMask::Everything().Contains(32));

    // Resetting forgets the names given above: the lookup that returned 8 now gives -1, the answer
    // for no such layer.
    Physics::ResetSettings();
    EXPECT_EQ(LayerMask::NameToLayer("Sliceable"), -1);
}

}  // namespace
}  // namespace engine
