// Free flight: a thrown piece (a stray) that nothing it collides with is near is moved by the physics
// world itself instead of Bullet's step. It must go where Bullet would have taken it, be seen by
// triggers and rays on the way, and be handed back to Bullet in time for every contact.
#include <algorithm>
#include <cmath>
#include <string>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/game_object.h"
#include "tests/support/test_world.h"

namespace engine {
namespace {

constexpr int kLoose = 12;      // ignores itself, as thrown pieces do: its bodies fly
constexpr int kSolid = 3;       // collides with itself: its bodies stay with Bullet
constexpr float kStep = 0.02f;  // one frame is one physics step

// Counts the trigger entries its object hears of.
class Entries : public Behaviour {
  public:
    int count = 0;
    void OnTriggerEnter(Collider&) override { ++count; }
};

class PhysicsWorldFlightTest : public ::testing::Test {
  protected:
    PhysicsWorldFlightTest() { Physics::IgnoreLayerCollision(kLoose, kLoose); }
    GameObject& Floor(float top) {
        GameObject& floor = world.Create("floor");
        floor.transform().SetLocalPosition({0, top - 1.0f, 0});
        floor.AddComponent<BoxCollider>().SetSize({200, 2, 200});
        return floor;
    }
    Rigidbody& Box(const std::string& name, glm::vec3 at, int layer, glm::vec3 size = glm::vec3(1.0f)) {
        GameObject& g = world.Create(name);
        g.SetLayer(layer);
        g.transform().SetLocalPosition(at);
        g.AddComponent<BoxCollider>().SetSize(size);
        return g.AddComponent<Rigidbody>();
    }
    static int Flying() { return PhysicsWorld::Current()->FlyingCount(); }
    static float AngleBetween(glm::quat a, glm::quat b) {
        return 2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, b))));
    }

    TestWorld world{kStep};
};

// What happens to the two twins on the way.
enum class Then { Nothing, Kick, Teleport, Push };

struct Throw {
    const char* name;
    glm::vec3 velocity;
    glm::vec3 spin;
    Then then;
};

class FlightPathTest : public PhysicsWorldFlightTest, public ::testing::WithParamInterface<Throw> {};

TEST_P(FlightPathTest, AStrayInFreeFlightGoesWhereBulletTakesItsTwin) {
    // Twins thrown alike, far apart and far above anything: the stray flies, the solid one is Bullet's.
    const Throw& c = GetParam();
    Floor(-1000.0f);
    Rigidbody& flier = Box("flier", {0, 10, 0}, kLoose, {0.6f, 0.2f, 1.4f});
    Rigidbody& twin = Box("twin", {50, 10, 0}, kSolid, {0.6f, 0.2f, 1.4f});
    for (Rigidbody* body : {&flier, &twin}) {
        body->SetVelocity(c.velocity);
        body->SetAngularVelocity(c.spin);
    }
    world.Step();
    EXPECT_EQ(Flying(), 1);
    world.Step(20);
    switch (c.then) {
        case Then::Nothing:
            break;
        case Then::Kick:  // an impulse, as the knife gives a piece it touches again
            for (Rigidbody* body : {&flier, &twin}) {
                body->AddForce({0, 3, -2}, ForceMode::Impulse);
                body->AddTorque({0.5f, 0, 0}, ForceMode::Impulse);
            }
            break;
        case Then::Teleport:  // code moves the transform
            flier.transform().SetPosition(flier.transform().position() + glm::vec3(0, 5, 0));
            twin.transform().SetPosition(twin.transform().position() + glm::vec3(0, 5, 0));
            break;
        case Then::Push:  // a force over the next steps
            break;
    }
    for (int i = 0; i < 40; ++i) {
        if (c.then == Then::Push)
            for (Rigidbody* body : {&flier, &twin})
                body->AddForce({4, 0, 1}, ForceMode::Force);
        world.Step();
    }
    EXPECT_EQ(Flying(), 1);
    const glm::vec3 offset(50, 0, 0);
    const glm::vec3 a = flier.transform().position(), b = twin.transform().position() - offset;
    EXPECT_NEAR(glm::distance(a, b), 0.0f, 1e-3f) << a.x << "," << a.y << "," << a.z;
    EXPECT_NEAR(glm::distance(flier.velocity(), twin.velocity()), 0.0f, 1e-3f);
    EXPECT_NEAR(AngleBetween(flier.transform().rotation(), twin.transform().rotation()), 0.0f, 2e-3f);
    EXPECT_NEAR(glm::distance(flier.angularVelocity(), twin.angularVelocity()), 0.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Throws, FlightPathTest,
    ::testing::Values(Throw{"Lobbed", {3, 6, 1}, {0, 0, 0}, Then::Nothing},
                      Throw{"Tumbling", {-2, 4, 0}, {5, -3, 8}, Then::Nothing},
                      // More than an eighth of a turn a step: Bullet's limit on a step's turn holds.
                      Throw{"SpunPastTheTurnLimit", {0, 8, 0}, {60, 0, 10}, Then::Nothing},
                      Throw{"KickedOnTheWay", {1, 5, 0}, {2, 2, 0}, Then::Kick},
                      Throw{"MovedByCodeOnTheWay", {1, 5, 0}, {0, 4, 0}, Then::Teleport},
                      Throw{"PushedOnTheWay", {0, 7, 0}, {1, 0, 0}, Then::Push}),
    [](const ::testing::TestParamInfo<Throw>& info) { return std::string(info.param.name); });

struct Landing {
    const char* name;
    float downward;  // speed, units a second
};

class FlightLandingTest : public PhysicsWorldFlightTest, public ::testing::WithParamInterface<Landing> {};

TEST_P(FlightLandingTest, AStrayIsHandedBackInTimeToLandAndThenSleeps) {
    Floor(0.0f);
    Rigidbody& piece = Box("piece", {0, 10, 0}, kLoose);
    piece.SetVelocity({0, -GetParam().downward, 0});
    world.Step(8);  // dropped, it is at rest by Bullet's measure (and Bullet's) until it gathers speed
    EXPECT_EQ(Flying(), 1);
    world.StepSeconds(2.0);
    EXPECT_NEAR(piece.transform().position().y, 0.5f, 0.05f);  // on the floor, not through it
    EXPECT_EQ(Flying(), 0);
    world.StepSeconds(3.0);
    EXPECT_TRUE(piece.isSleeping());  // Bullet kept its time at rest
    EXPECT_NEAR(piece.transform().position().y, 0.5f, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, FlightLandingTest,
                         ::testing::Values(Landing{"Dropped", 0.0f}, Landing{"Thrown", 10.0f},
                                           Landing{"Hurled", 25.0f}),
                         [](const ::testing::TestParamInfo<Landing>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(PhysicsWorldFlightTest, AStrayStopsAtAWallThatMovesIntoItsWay) {
    // A kinematic wall (Bullet's moving tree, looked at every step) and a frozen one (the standing
    // tree, looked at once for several steps) both stop a stray thrown at them.
    Floor(-1000.0f);
    GameObject& moved = world.Create("moved");
    moved.transform().SetLocalPosition({30, 0, 0});
    moved.AddComponent<BoxCollider>().SetSize({1, 20, 20});
    Rigidbody& mover = moved.AddComponent<Rigidbody>();
    mover.SetKinematic(true);
    Rigidbody& left = Box("left", {0, 0, 0}, kLoose);
    Rigidbody& right = Box("right", {0, 0, 10}, kLoose);
    Rigidbody& standing = Box("standing", {-5, 0, 10}, kSolid, {1, 20, 20});
    standing.SetConstraints(RigidbodyConstraints::FreezeAll);
    for (Rigidbody* body : {&left, &right}) {
        body->SetUseGravity(false);
        body->SetVelocity(body == &left ? glm::vec3(8, 0, 0) : glm::vec3(-8, 0, 0));
    }
    world.Step(5);
    EXPECT_EQ(Flying(), 2);
    mover.MovePosition({4, 0, 0});  // into the left one's way
    world.StepSeconds(1.5);
    EXPECT_LT(left.transform().position().x, 4.0f);
    EXPECT_GT(right.transform().position().x, -5.0f);
}

TEST_F(PhysicsWorldFlightTest, AStrayHitsABodyThatFellAsleepInItsWay) {
    // A body at rest long enough leaves Bullet's moving tree for the standing one, which a stray in
    // flight looks at only now and then.
    Floor(-1000.0f);
    Rigidbody& sleeper = Box("sleeper", {6, 0, 0}, kSolid, {1, 4, 4});
    sleeper.SetUseGravity(false);
    Rigidbody& piece = Box("piece", {0, 0, 0}, kLoose);
    piece.SetUseGravity(false);
    piece.SetVelocity({1, 0, 0});
    world.Step();
    EXPECT_EQ(Flying(), 1);
    world.StepSeconds(4.0);
    EXPECT_TRUE(sleeper.isSleeping());
    piece.SetVelocity({10, 0, 0});
    world.StepSeconds(1.0);
    EXPECT_LT(piece.transform().position().x, sleeper.transform().position().x);
    EXPECT_GT(sleeper.transform().position().x, 6.0f);  // knocked on
}

TEST_F(PhysicsWorldFlightTest, AStrayDriftingTooSlowlyToFlyFallsAsleepWithItsTwin) {
    // Slower than Bullet's measure of rest: Bullet keeps it, and both sleep at the same step.
    Floor(-1000.0f);
    Rigidbody& drifter = Box("drifter", {0, 0, 0}, kLoose);
    Rigidbody& twin = Box("twin", {50, 0, 0}, kSolid);
    for (Rigidbody* body : {&drifter, &twin}) {
        body->SetUseGravity(false);
        body->SetVelocity({0.3f, 0, 0});
    }
    for (int i = 0; i < 200; ++i) {
        world.Step();
        EXPECT_EQ(Flying(), 0);
        ASSERT_EQ(drifter.isSleeping(), twin.isSleeping()) << "step " << i;
    }
    EXPECT_TRUE(drifter.isSleeping());
    EXPECT_NEAR(drifter.transform().position().x, twin.transform().position().x - 50.0f, 1e-4f);
}

TEST_F(PhysicsWorldFlightTest, AStrayHitsAWallPutUpJustAheadOfIt) {
    // The stray has looked at the standing objects for its next few steps already; a static wall that
    // joins them must make it look again.
    Floor(-1000.0f);
    Rigidbody& piece = Box("piece", {0, 0, 0}, kLoose);
    piece.SetUseGravity(false);
    piece.SetVelocity({10, 0, 0});
    world.Step(3);
    EXPECT_EQ(Flying(), 1);
    const float face = piece.transform().position().x + 0.5f + 0.6f;
    GameObject& wall = world.Create("wall");
    wall.transform().SetLocalPosition({face + 0.5f, 0, 0});
    wall.AddComponent<BoxCollider>().SetSize({1, 4, 4});
    float furthest = 0.0f;
    for (int i = 0; i < 50; ++i) {
        world.Step();
        furthest = std::max(furthest, piece.transform().position().x + 0.5f);
    }
    // Into the wall by at most a step's way (0.2), as a body of Bullet's would be, and then out.
    EXPECT_LT(furthest, face + 0.25f);
    EXPECT_LT(piece.transform().position().x + 0.5f, face + 0.01f);
}

class FlightAmongMoversTest : public PhysicsWorldFlightTest, public ::testing::WithParamInterface<int> {};

TEST_P(FlightAmongMoversTest, AStrayStopsAtTheOneMovingBodyInItsWay) {
    // Moving bodies between the ways of two strays (a few are listed once a step for all strays, many
    // are searched for in the tree by each), and one kinematic wall across the first one's way.
    Floor(-1000.0f);
    for (int i = 0; i < GetParam(); ++i) {
        GameObject& g = world.Create("beside" + std::to_string(i));
        g.transform().SetLocalPosition({2, 0, 2 + 0.15f * static_cast<float>(i)});
        g.AddComponent<BoxCollider>().SetSize({0.1f, 0.1f, 0.1f});
        g.AddComponent<Rigidbody>().SetKinematic(true);
    }
    GameObject& wall = world.Create("wall");
    wall.transform().SetLocalPosition({6, 0, 0});
    wall.AddComponent<BoxCollider>().SetSize({0.4f, 4, 4});
    wall.AddComponent<Rigidbody>().SetKinematic(true);
    Rigidbody& piece = Box("piece", {0, 0, 0}, kLoose);
    Rigidbody& other = Box("other", {0, 0, 10}, kLoose);
    for (Rigidbody* body : {&piece, &other}) {
        body->SetUseGravity(false);
        body->SetVelocity({8, 0, 0});
    }
    world.Step(2);
    EXPECT_EQ(Flying(), 2);
    world.StepSeconds(1.5);
    EXPECT_LT(piece.transform().position().x, 6.0f - 0.2f);
    EXPECT_GT(other.transform().position().x, 10.0f);
}

INSTANTIATE_TEST_SUITE_P(Counts, FlightAmongMoversTest, ::testing::Values(2, 40),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Beside" + std::to_string(info.param);
                         });

TEST_F(PhysicsWorldFlightTest, TriggersAndRaysFindAStrayInFlight) {
    Floor(-1000.0f);
    GameObject& gate = world.Create("gate");
    gate.transform().SetLocalPosition({5, 0, 0});
    gate.AddComponent<BoxCollider>().SetSize({0.5f, 4, 4});
    gate.GetComponent<BoxCollider>()->SetTrigger(true);
    Entries& entries = gate.AddComponent<Entries>();
    Rigidbody& piece = Box("piece", {0, 0, 0}, kLoose);
    piece.SetUseGravity(false);
    piece.SetVelocity({5, 0, 0});
    world.Step(10);
    EXPECT_EQ(Flying(), 1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({piece.transform().position().x, 10, 0}, {0, -1, 0}), hit));
    ASSERT_NE(hit.collider.Get(), nullptr);
    EXPECT_EQ(&hit.collider.Get()->gameObject(), &piece.gameObject());
    world.StepSeconds(2.0);
    EXPECT_EQ(entries.count, 1);
    EXPECT_GT(piece.transform().position().x, 7.0f);  // through the trigger, untouched
}

TEST_F(PhysicsWorldFlightTest, AStrayPutToSleepInFlightStaysWhereItIs) {
    Floor(-1000.0f);
    Rigidbody& piece = Box("piece", {0, 0, 0}, kLoose);
    piece.SetVelocity({2, 3, 0});
    world.Step(5);
    EXPECT_EQ(Flying(), 1);
    piece.Sleep();
    const glm::vec3 at = piece.transform().position();
    world.Step(30);
    EXPECT_EQ(Flying(), 0);
    EXPECT_TRUE(piece.isSleeping());
    EXPECT_EQ(piece.transform().position(), at);
    piece.AddForce({0, 5, 0}, ForceMode::Impulse);  // woken: flies on
    world.Step(2);
    EXPECT_EQ(Flying(), 1);
    EXPECT_GT(piece.transform().position().y, at.y);
}

}  // namespace
}  // namespace engine
