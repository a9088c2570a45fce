/*
 * Drives rigid bodies through real fixed steps in a small test world and checks what comes out in
 * velocity, sleep state and transform. Most tests build a body, change it or its transform, step
 * the world, then compare the body's own pose with the one its transform shows, since the two are
 * kept in step in both directions. Some effects must show before a step runs and others only after
 * it, so where a check stands relative to the Step call is part of what it proves. Tests that loop
 * over cases restart the world for each one, unless the cases are meant to share it.
 */
#include "platform/physics/rigidbody.h"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene/game_object.h"
#include "tests/support/test_world.h"
#include "tests/support/vector_near.h"

namespace engine {
namespace {

using engine::testing::IsNear;

constexpr float kStep = 0.02f;  // Time's default fixed step; one frame of it is one physics step

class RigidbodyTest : public ::testing::Test {
  protected:
    // The position is written before the collider and body are added, so both start out where the
    // test wants them. The box has the default size, one unit a side, which the distances in the
    // tests below count on. The world owns the object, so the returned reference must not be used
    // after a Restart.
    Rigidbody& Body(const std::string& name, glm::vec3 position) {
        GameObject& g = world.Create(name);
        g.transform().SetLocalPosition(position);
        g.AddComponent<BoxCollider>();
        return g.AddComponent<Rigidbody>();
    }

    // Built with the same step the expected values are worked out from, so Step(n) stands for n *
    // 0.02 seconds of physics.
    TestWorld world{kStep};
};

TEST_F(RigidbodyTest, AFrozenBodyStaysPutAndSleepsUntilAnImpulseReleasesIt) {
    Rigidbody& wall = Body("wall", {0, 5, 0});
    wall.SetConstraints(RigidbodyConstraints::FreezeAll);
    world.StepSeconds(3.0);
    // Compared exactly, without a tolerance: a frozen body must not drift by even a rounding error
    // in three seconds of gravity.
    EXPECT_EQ(wall.transform().position(), glm::vec3(0, 5, 0));
    EXPECT_TRUE(wall.isSleeping());

    // What the knife does to a wall in fever: release every axis, then 30 up at once.
    wall.SetConstraints(RigidbodyConstraints::None);
    // The default mass makes an impulse of 30 a velocity of 30. It has to show at once and wake
    // the body, before any step has run.
    wall.AddForce({0, 30, 0}, ForceMode::Impulse);
    EXPECT_NEAR(wall.velocity().y, 30.0f, 1e-4f);
    EXPECT_FALSE(wall.isSleeping());
    world.Step(10);
    // Ten steps are 0.2 s, so 30 a second gives 6 units without gravity. The factor 0.9 leaves 0.6
    // of that for what gravity takes away, and the wall must be above 10.4.
    EXPECT_GT(wall.transform().position().y, 5.0f + 0.2f * 30.0f * 0.9f);
}

TEST_F(RigidbodyTest, ForceModesScaleByMassAndTimeAsDocumented) {
    // The two velocities separate the modes. Force and Acceleration wait for the step and are
    // scaled by its length (10 / 2 * 0.02 = 0.1 and 10 * 0.02 = 0.2), while Impulse and
    // VelocityChange act during the call (10 / 2 = 5 and 10). Force and Impulse divide by the
    // mass, the other two ignore it.
    struct Case {
        const char* name;
        ForceMode mode;
        float atOnce;     // velocity right after the call
        float afterStep;  // velocity after one physics step
    };
    // A push of 10 along x on a body of mass 2, gravity off.
    const std::vector<Case> cases = {
        {"force", ForceMode::Force, 0.0f, 10.0f / 2.0f * kStep},
        {"acceleration", ForceMode::Acceleration, 0.0f, 10.0f * kStep},
        {"impulse", ForceMode::Impulse, 5.0f, 5.0f},
        {"velocity change", ForceMode::VelocityChange, 10.0f, 10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.Restart(kStep);
        Rigidbody& body = Body("body", {0, 0, 0});
        body.SetMass(2.0f);
        body.SetUseGravity(false);
        // Run before the push, so that the push meets a body the simulation has already stepped
        // and the next step is the first one that can use it.
        world.Step();
        body.AddForce({10, 0, 0}, c.mode);
        EXPECT_NEAR(body.velocity().x, c.atOnce, 1e-4f);
        world.Step();
        EXPECT_NEAR(body.velocity().x, c.afterStep, 1e-4f);
        world.Step();  // a force acts over one step only
        EXPECT_NEAR(body.velocity().x, c.afterStep, 1e-4f);
    }
}

TEST_F(RigidbodyTest, ConstraintsFreezeSingleAxes) {
    struct Case {
        const char* name;
        RigidbodyConstraints constraints;
        // The push and the twist below are velocity changes of exactly 1 on each axis, so these
        // masks are also the velocities expected afterwards and can be compared directly.
        glm::vec3 moves;  // 1 where the body may move after a push along every axis
        glm::vec3 turns;  // 1 where it may turn after a twist about every axis
    };
    using C = RigidbodyConstraints;
    const std::vector<Case> cases = {
        {"none", C::None, {1, 1, 1}, {1, 1, 1}},
        {"position y", C::FreezePositionY, {1, 0, 1}, {1, 1, 1}},
        {"position x and z", C::FreezePositionX | C::FreezePositionZ, {0, 1, 0}, {1, 1, 1}},
        {"rotation", C::FreezeRotation, {1, 1, 1}, {0, 0, 0}},
        {"rotation y", C::FreezeRotationY, {1, 1, 1}, {1, 0, 1}},
        {"all", C::FreezeAll, {0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.Restart(kStep);
        Rigidbody& body = Body("body", {0, 0, 0});
        body.SetConstraints(c.constraints);
        body.SetUseGravity(false);
        // Without this the spin would decay over the five steps and miss the expected 1.
        body.angularDrag = 0.0f;
        // Pushed before the first step, so the constraints must already hold for a body that has
        // not been simulated yet.
        body.AddForce({1, 1, 1}, ForceMode::VelocityChange);
        body.AddTorque({1, 1, 1}, ForceMode::VelocityChange);
        world.Step(5);
        const glm::vec3 moved = body.transform().position();
        EXPECT_THAT(body.velocity(), IsNear(c.moves, 1e-4f));
        EXPECT_THAT(body.angularVelocity(), IsNear(c.turns, 1e-4f));
        // A free axis has moved about 5 * 0.02 = 0.1 by now. A frozen one must still be exactly 0,
        // which is why the test is for zero and not for nearness.
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_EQ(moved[axis] != 0.0f, c.moves[axis] != 0.0f) << "axis " << axis;
    }
}

TEST_F(RigidbodyTest, FallingBodiesWriteTheirPoseBackAndComeToRestOnStaticColliders) {
    GameObject& floor = world.Create("floor");
    floor.transform().SetLocalScale({20, 1, 20});  // top face at y = 0.5
    floor.AddComponent<BoxCollider>();

    struct Case {
        const char* name;
        bool sphere;
        glm::vec3 scale;
        float restingY;  // floor top plus the body's scaled half height
    };
    // Worked out from the floor's top at 0.5: the flat box adds 0.5 / 2 = 0.25, and the big ball
    // adds its default radius of 0.5 times 3, which gives 2.0. A collider that ignored the
    // object's scale would rest at 1.0 in every case.
    const std::vector<Case> cases = {
        {"unit box", false, {1, 1, 1}, 1.0f},
        {"flat box", false, {2, 0.5f, 2}, 0.75f},
        {"ball", true, {1, 1, 1}, 1.0f},
        {"big ball", true, {3, 3, 3}, 2.0f},
    };
    // Keeps pointers while more objects are created, so components have to stay at their address
    // as the world grows.
    std::vector<Rigidbody*> bodies;
    for (size_t i = 0; i < cases.size(); ++i) {
        GameObject& g = world.Create(cases[i].name);
        // Puts the four at x = -6, -2, 2 and 6. The widest, the big ball, reaches 1.5 to each
        // side, so none touches its neighbour or hangs over the floor, which ends at 10.
        g.transform().SetLocalPosition({static_cast<float>(i) * 4.0f - 6.0f, 4.0f, 0.0f});
        g.transform().SetLocalScale(cases[i].scale);
        if (cases[i].sphere)
            g.AddComponent<SphereCollider>();
        else
            g.AddComponent<BoxCollider>();
        bodies.push_back(&g.AddComponent<Rigidbody>());
    }
    world.Step(10);
    for (Rigidbody* body : bodies) {
        EXPECT_LT(body->transform().position().y, 4.0f);
        // Exact equality: the transform has to carry the very pose the simulation holds, in
        // mid-fall as well as at rest.
        EXPECT_EQ(body->transform().position(), body->position());
    }
    world.StepSeconds(3.0);
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_NEAR(bodies[i]->transform().position().y, cases[i].restingY, 0.03f);
        EXPECT_NEAR(bodies[i]->velocity().y, 0.0f, 0.05f);
    }
}

TEST_F(RigidbodyTest, ABodysShapeCanChangeWhileItFallsAndItLandsOnTheNewOne) {
    GameObject& floor = world.Create("floor");
    floor.transform().SetLocalScale({20, 1, 20});  // top face at y = 0.5
    floor.AddComponent<BoxCollider>();
    Rigidbody& body = Body("body", {0, 4, 0});
    world.Step(5);
    // Its one collider goes, a bigger one comes, and a second one joins it off centre.
    world.world().DestroyImmediate(*body.gameObject().GetComponent<BoxCollider>());
    world.Step(2);
    auto& ball = body.gameObject().AddComponent<SphereCollider>();
    ball.SetRadius(1.0f);
    world.Step(2);
    GameObject& part = world.Create("part");
    // As a child without a Rigidbody of its own, the part's box becomes one more shape of the
    // falling body.
    part.transform().SetParent(&body.transform(), false);
    part.transform().SetLocalPosition({3, 0, 0});
    part.AddComponent<BoxCollider>();
    world.StepSeconds(0.2);
    // Keeps the world pose while letting go of the body. The part stays behind as a static box
    // around x = 3, clear of the ball, which reaches no further than x = 1.
    part.transform().SetParent(nullptr, true);
    world.StepSeconds(3.0);
    EXPECT_NEAR(body.transform().position().y, 1.5f, 0.05f);  // floor top plus the ball's radius
}

TEST_F(RigidbodyTest, IgnoredLayersFallThroughEachOther) {
    GameObject& floor = world.Create("floor");
    floor.transform().SetLocalScale({20, 1, 20});
    floor.SetLayer(9);
    floor.AddComponent<BoxCollider>();
    Rigidbody& ghost = Body("ghost", {0, 2, 0});
    // The layer changes after the collider and body exist, so they must take it over from the
    // object later and not only when they are created.
    ghost.gameObject().SetLayer(8);
    Physics::IgnoreLayerCollision(8, 9);
    world.StepSeconds(1.0);
    // The floor's underside is at -0.5 and the box is half a unit high from its centre, so below
    // -1 the whole box has passed through. Had the two collided, it would rest at 1.0.
    EXPECT_LT(ghost.transform().position().y, -1.0f);
}

TEST_F(RigidbodyTest, CodeThatMovesADynamicBodysTransformTeleportsIt) {
    Rigidbody& piece = Body("piece", {0, 0, 0});
    // Freezing holds the simulation back, not code that writes the transform, so the teleport must
    // work on a fully frozen body.
    piece.SetConstraints(RigidbodyConstraints::FreezeAll);
    GameObject& block = world.Create("block");
    piece.transform().SetParent(&block.transform());
    world.Step();

    piece.transform().SetLocalPosition({1, 0, 0});
    block.transform().SetLocalPosition({0, 0, 5});  // moving the parent carries the body too
    world.Step();
    // The piece's own 1 along x and the block's 5 along z add up to (1, 0, 5). The body is asked
    // as well as the transform, because a step that wrote the old body pose back would undo the
    // move.
    EXPECT_THAT(piece.position(), IsNear(glm::vec3{1, 0, 5}, 1e-5f));
    EXPECT_THAT(piece.transform().position(), IsNear(glm::vec3{1, 0, 5}, 1e-5f));
}

TEST_F(RigidbodyTest, MovePositionTakesEffectInTheNextStepForEitherKind) {
    for (bool kinematic : {true, false}) {
        SCOPED_TRACE(kinematic ? "kinematic" : "dynamic");
        world.Restart(kStep);
        Rigidbody& body = Body("body", {0, 0, 0});
        body.SetKinematic(kinematic);
        body.SetUseGravity(false);
        world.Step();
        const glm::quat turned = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
        body.MovePosition({0, 0, 3});
        body.MoveRotation(turned);
        // The request is only noted here. The transform may not change until the step carries it
        // out.
        EXPECT_EQ(body.transform().position(), glm::vec3(0, 0, 0));
        world.Step();
        EXPECT_THAT(body.transform().position(), IsNear(glm::vec3{0, 0, 3}, 1e-4f));
        EXPECT_THAT(body.position(), IsNear(glm::vec3{0, 0, 3}, 1e-4f));
        // A quaternion and its negative are the same rotation, so the absolute value of the dot
        // product is what has to be 1.
        EXPECT_NEAR(glm::abs(glm::dot(body.rotation(), turned)), 1.0f, 1e-5f);
        // Covering 3 units in one 0.02 s step looks like 150 units a second. If that stayed on the
        // body as velocity, these five steps would carry it 15 units further.
        world.Step(5);  // a move is a move, not a velocity
        EXPECT_THAT(body.transform().position(), IsNear(glm::vec3{0, 0, 3}, 1e-4f));
    }
}

TEST_F(RigidbodyTest, KinematicBodiesFollowTheirTransformAndPushDynamicOnes) {
    Rigidbody& pusher = Body("pusher", {-3, 0, 0});
    pusher.SetKinematic(true);
    Rigidbody& ball = Body("ball", {0, 0, 0});
    ball.SetUseGravity(false);
    world.StepSeconds(0.5);
    EXPECT_EQ(pusher.transform().position(), glm::vec3(-3, 0, 0));  // no gravity for kinematic bodies

    for (int i = 0; i < 30; ++i) {
        // 0.1 per step is 5 units a second. Two unit boxes meet when the pusher reaches x = -1,
        // after 20 of the 30 steps, so the last ten do the pushing.
        pusher.transform().SetLocalPosition(pusher.transform().localPosition() + glm::vec3(0.1f, 0, 0));
        world.Step();
    }
    EXPECT_THAT(pusher.position(), IsNear(glm::vec3{0, 0, 0}, 1e-5f));
    EXPECT_GT(ball.transform().position().x, 0.4f);
    // Asks for real speed: a body merely shoved out of the overlap would change its position but
    // gain no velocity.
    EXPECT_GT(ball.velocity().x, 1.0f);
}

TEST_F(RigidbodyTest, SwitchedOffBodiesStopAndCarryOnWhenSwitchedBackOn) {
    struct Case {
        const char* name;
        void (*off)(Rigidbody&);
        void (*on)(Rigidbody&);
    };
    // The lambdas capture nothing, so they convert to the plain function pointers in Case.
    const std::vector<Case> cases = {
        {"object", [](Rigidbody& b) { b.gameObject().SetActive(false); },
         [](Rigidbody& b) { b.gameObject().SetActive(true); }},
        {"component", [](Rigidbody& b) { b.SetEnabled(false); }, [](Rigidbody& b) { b.SetEnabled(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.Restart(kStep);
        Rigidbody& body = Body("body", {0, 0, 0});
        world.Step(5);
        const float y = body.transform().position().y;
        c.off(body);
        world.Step(5);
        // Exact, because a body that is off must not be stepped at all.
        EXPECT_EQ(body.transform().position().y, y);
        c.on(body);
        world.Step(5);
        EXPECT_LT(body.transform().position().y, y);
    }
}

TEST_F(RigidbodyTest, SleepStopsABodyUntilWokenOrPushed) {
    Rigidbody& body = Body("body", {0, 0, 0});
    world.Step();
    const glm::vec3 fallen = body.transform().position();
    body.Sleep();
    world.Step(5);
    EXPECT_TRUE(body.isSleeping());
    EXPECT_EQ(body.transform().position(), fallen);  // not even gravity moves it

    // Both pushes go along z, so any drop in y afterwards comes from gravity and shows that the
    // body is being simulated again.
    const std::vector<std::pair<const char*, void (*)(Rigidbody&)>> wakers = {
        {"WakeUp", [](Rigidbody& b) { b.WakeUp(); }},
        {"a push",
         [](Rigidbody& b) {
             b.AddForce({0, 0, 1}, ForceMode::Impulse);
         }},
        {"a new velocity",
         [](Rigidbody& b) {
             b.SetVelocity({0, 0, 1});
         }},
    };
    for (const auto& [name, wake] : wakers) {
        SCOPED_TRACE(name);
        // Each waker starts from sleep. The height is read anew every time because the body keeps
        // falling from one waker to the next.
        body.Sleep();
        const float y = body.transform().position().y;
        wake(body);
        EXPECT_FALSE(body.isSleeping());
        world.Step(5);
        EXPECT_LT(body.transform().position().y, y);
    }
}

TEST_F(RigidbodyTest, DragSlowsABodyDown) {
    Rigidbody& plain = Body("plain", {0, 0, 0});
    // Five units away along z, so the two boxes never touch and drag is the sole difference
    // between them.
    Rigidbody& dragged = Body("dragged", {0, 0, 5});
    for (Rigidbody* body : {&plain, &dragged}) {
        body->SetUseGravity(false);
        body->SetVelocity({4, 0, 0});
    }
    dragged.drag = 5.0f;  // above 1: still slows, never reverses
    world.StepSeconds(1.0);
    EXPECT_NEAR(plain.velocity().x, 4.0f, 1e-4f);
    EXPECT_GT(dragged.velocity().x, 0.0f);
    // Smooth decay would leave 4 * e^-5, about 0.03, after one second, so the bound of 0.1 holds
    // without tying the test to one exact drag formula.
    EXPECT_LT(dragged.velocity().x, 0.1f);
}

}  // namespace
}  // namespace engine
