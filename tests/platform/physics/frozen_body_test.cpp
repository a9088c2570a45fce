// Bodies frozen on every axis (the soap pieces and walls of a level): they stand still, yet everything a
// body promises still holds for them, and they become ordinary bodies the moment they are released.
#include <functional>
#include <string>
#include <utility>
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

constexpr float kStep = 0.02f;  // one frame of it is one physics step
// The expected falls are worked out with this value, so it has to match the gravity the test world
// runs with.
constexpr float kGravity = 9.81f;

class FrozenBodyTest : public ::testing::Test {
  protected:
    // Builds a box with its body and freezes it before the first step, so the body has had no
    // chance to fall. Callers may parent or turn it afterwards.
    Rigidbody& Frozen(const std::string& name, glm::vec3 position, glm::vec3 size = {1, 1, 1}) {
        GameObject& g = world.Create(name);
        g.transform().SetLocalPosition(position);
        g.AddComponent<BoxCollider>().SetSize(size);
        Rigidbody& body = g.AddComponent<Rigidbody>();
        body.SetConstraints(RigidbodyConstraints::FreezeAll);
        return body;
    }
    // An unfrozen ball of radius 0.5, so at rest its centre is half a unit above whatever carries
    // it.
    Rigidbody& Ball(const std::string& name, glm::vec3 position) {
        GameObject& g = world.Create(name);
        g.transform().SetLocalPosition(position);
        g.AddComponent<SphereCollider>();
        return g.AddComponent<Rigidbody>();
    }

    TestWorld world{kStep};
};

TEST_F(FrozenBodyTest, AReleasedBodyMovesOnTheAxesLeftFreeWithItsOwnMassAndGravity) {
    using C = RigidbodyConstraints;
    struct Case {
        const char* name;
        RigidbodyConstraints released;
        // Multiplied into the expected velocity and travel, so a frozen axis expects exactly no
        // motion and loses its gravity term as well.
        glm::vec3 free;  // 1 where it may move
    };
    const std::vector<Case> cases = {
        {"every axis", C::None, {1, 1, 1}},
        {"turning still frozen", C::FreezeRotation, {1, 1, 1}},
        {"only up and down", C::FreezePositionX | C::FreezePositionZ, {0, 1, 0}},
        {"only sideways", C::FreezePositionY | C::FreezeRotation, {1, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.Restart(kStep);
        Rigidbody& body = Frozen("piece", {0, 5, 0});
        // Longer than the two seconds after which a frozen body sleeps, so the release below has
        // to wake it too.
        world.StepSeconds(3.0);
        ASSERT_TRUE(body.isSleeping());
        EXPECT_EQ(body.transform().position(), glm::vec3(0, 5, 0));
        // The step after this runs with the body still frozen. The new mass must survive it and
        // count in the impulse below: (4, 8, -2) / 2 = (2, 4, -1).
        body.SetMass(2.0f);  // changed while frozen
        world.Step();

        // What the knife does: release, then an impulse at once (a velocity of impulse / mass).
        body.SetConstraints(c.released);
        body.AddForce({4, 8, -2}, ForceMode::Impulse);
        EXPECT_FALSE(body.isSleeping());
        // Read before a step: the impulse must act on the released axes at once, and leave no
        // velocity on those still frozen.
        EXPECT_THAT(body.velocity(), IsNear(glm::vec3(2, 4, -1) * c.free, 1e-5f));
        world.Step(10);
        const float t = 10 * kStep;
        // With t = 0.2 the free body should be at y = 5 + 0.8 - 0.196 = 5.604. Bullet updates
        // velocity before position, so ten steps fall 0.216 instead of 0.196; the tolerance of
        // 0.02 just covers that, and a longer run or a larger step would exceed it.
        const glm::vec3 expected =
            glm::vec3(0, 5, 0) + glm::vec3(2 * t, 4 * t - 0.5f * kGravity * t * t, -t) * c.free;
        EXPECT_THAT(body.transform().position(), IsNear(expected, 0.02f));
        EXPECT_THAT(body.velocity(), IsNear(glm::vec3(2, 4 - kGravity * t, -1) * c.free, 0.01f));
    }
}

TEST_F(FrozenBodyTest, AReleasedBodyKeepsTheSettingsChangedWhileItWasFrozen) {
    struct Case {
        const char* name;
        std::function<void(Rigidbody&)> change;
        // The floor case stops after the half unit of clearance, which takes about 0.32 s. The
        // case that passes through falls 0.5 * 9.81 * 0.25 = 1.23, and the stepping adds about
        // 0.05 to that, hence the tolerance of 0.06.
        float fallen;  // how far it drops in 0.5 s after the release
    };
    const std::vector<Case> cases = {
        {"as built: onto the floor", [](Rigidbody&) {}, 0.5f},
        {"gravity off", [](Rigidbody& b) { b.SetUseGravity(false); }, 0.0f},
        {"a layer that ignores the floor's: through it", [](Rigidbody& b) { b.gameObject().SetLayer(8); },
         0.5f * kGravity * 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.Restart(kStep);
        // The pair is ignored in each case, but the piece joins layer 8 only in the third; in the
        // others it still meets the floor.
        Physics::IgnoreLayerCollision(8, 9);
        GameObject& floor = world.Create("floor");
        floor.SetLayer(9);
        floor.transform().SetLocalPosition({0, -1.5f, 0});  // top at y = -1, half a unit below the piece
        floor.AddComponent<BoxCollider>().SetSize({20, 1, 20});
        Rigidbody& body = Frozen("piece", {0, 0, 0});
        world.Step(5);
        // Steps on both sides of the change make sure that it reaches a body already simulated as
        // frozen, and that it is kept until the release.
        c.change(body);
        world.Step(5);  // still frozen: no setting moves it
        EXPECT_EQ(body.transform().position(), glm::vec3(0, 0, 0));
        body.SetConstraints(RigidbodyConstraints::None);
        world.StepSeconds(0.5);
        EXPECT_NEAR(body.transform().position().y, -c.fallen, 0.06f);
    }
}

TEST_F(FrozenBodyTest, ABallAsleepOnAFrozenBodyWakesWhenThatMovesOrGoes) {
    struct Case {
        const char* name;
        std::function<void(Rigidbody&)> change;
        bool falls;  // the support is gone; otherwise it moved and still touches the ball
    };
    const std::vector<Case> cases = {
        {"released", [](Rigidbody& b) { b.SetConstraints(RigidbodyConstraints::None); }, true},
        {"shrunk to a peg beside the ball",
         [](Rigidbody& b) {
             // The peg covers x from 1.9 to 2.1, while the ball reaches no further than 0.5, so
             // nothing is left beneath it.
             b.gameObject().GetComponent<BoxCollider>()->SetSize({0.2f, 1.0f, 0.2f});
             b.transform().SetLocalPosition({2.0f, 0, 0});
         },
         true},
        {"switched off", [](Rigidbody& b) { b.gameObject().SetActive(false); }, true},
        {"destroyed", [](Rigidbody& b) { Destroy(b.gameObject()); }, true},
        {"made kinematic and moved away",
         [](Rigidbody& b) {
             b.SetKinematic(true);
             b.transform().SetLocalPosition({30.0f, 0, 0});
         },
         true},
        {"moved along under the ball",
         [](Rigidbody& b) {
             // The shelf is 6 wide and now spans -2.5 to 3.5, so the ball at x = 0 still has it
             // underneath.
             b.transform().SetLocalPosition({0.5f, 0, 0});
         },
         false},
        {"its parent moved along",
         [](Rigidbody& b) {
             // The shelf's own local pose is untouched here: the move has to be noticed through
             // its parent.
             b.transform().parent()->SetLocalPosition({0, 0, 0.5f});
         },
         false},
        {"turned under the ball",
         [](Rigidbody& b) {
             b.transform().SetEulerAngles({0, 20, 0});
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.Restart(kStep);
        GameObject& block = world.Create("block");
        Rigidbody& shelf = Frozen("shelf", {0, 0, 0}, {6, 1, 6});  // top at y = 0.5
        // The block stands at the origin without turn or scale, so the shelf's local positions in
        // the table are also its world positions.
        shelf.transform().SetParent(&block.transform());
        Rigidbody& ball = Ball("ball", {0, 2, 0});
        world.StepSeconds(3.0);
        EXPECT_NEAR(ball.transform().position().y, 1.0f, 0.03f);  // resting on the shelf
        // Both must be asleep first, or finding the ball awake after the change would prove
        // nothing.
        ASSERT_TRUE(ball.isSleeping());
        ASSERT_TRUE(shelf.isSleeping());

        c.change(shelf);
        // A single step must be enough to wake the ball, whether its support left or merely moved.
        world.Step();
        EXPECT_FALSE(ball.isSleeping());
        world.StepSeconds(0.5);
        // A ball that lost its support falls more than 1.2 in this time, from 1 to below 0. In the
        // other cases it must settle at the same height, not be thrown off or sink in.
        if (c.falls)
            EXPECT_LT(ball.transform().position().y, 0.0f);
        else
            EXPECT_NEAR(ball.transform().position().y, 1.0f, 0.03f);
    }
}

TEST_F(FrozenBodyTest, ABodyDroppedOnAFrozenBodyCannotMoveIt) {
    Rigidbody& post = Frozen("post", {0, 0, 0}, {1, 4, 1});  // top at y = 2
    post.transform().SetEulerAngles({0, 30, 0});
    // The turned pose passes through one step before it is recorded, because the comparison below
    // is exact and the first write-back may round it.
    world.Step();
    const glm::quat turned = post.transform().rotation();  // as Bullet gave it back
    Rigidbody& ball = Ball("ball", {0, 4, 0});
    world.StepSeconds(2.0);
    EXPECT_NEAR(ball.transform().position().y, 2.5f, 0.03f);  // it landed on the top and stays there
    // Compared without tolerance: a landing may not shift the post even slightly, nor leave it a
    // trace of speed.
    EXPECT_EQ(post.transform().position(), glm::vec3(0, 0, 0));
    EXPECT_EQ(post.transform().rotation(), turned);
    EXPECT_EQ(post.position(), glm::vec3(0, 0, 0));
    EXPECT_EQ(post.velocity(), glm::vec3(0));
    EXPECT_EQ(post.angularVelocity(), glm::vec3(0));
}

TEST_F(FrozenBodyTest, CodeThatMovesAFrozenBodyFindsItThereInQueriesAndContacts) {
    struct Case {
        const char* name;
        std::function<void(Transform& piece, Transform& block)> move;
        // The ray and the ball are aimed from this point. A quarter turn of the parent about y
        // takes the piece from z = 3 to x = 3; a parent scale of 3 in y lifts the top from 0.5 to
        // 1.5.
        glm::vec3 center;  // of the piece's top face afterwards
    };
    const std::vector<Case> cases = {
        {"its own position",
         [](Transform& p, Transform&) {
             p.SetLocalPosition({5, 0, 0});
         },
         {5, 0.5f, 0}},
        {"its parent's position",
         [](Transform&, Transform& b) {
             b.SetLocalPosition({0, 0, 5});
         },
         {0, 0.5f, 5}},
        {"its parent's turn",
         [](Transform& p, Transform& b) {
             p.SetLocalPosition({0, 0, 3});
             b.SetEulerAngles({0, 90, 0});
         },
         {3, 0.5f, 0}},
        {"its parent's scale",
         [](Transform&, Transform& b) {
             b.SetLocalScale({1, 3, 1});
         },
         {0, 1.5f, 0}},
        {"a new parent",
         [](Transform& p, Transform& b) {
             GameObject& other = CreateGameObject("other");
             other.transform().SetLocalPosition({-4, 0, 0});
             p.SetParent(&other.transform(), false);
         },
         {-4, 0.5f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.Restart(kStep);
        GameObject& block = world.Create("block");
        Rigidbody& piece = Frozen("piece", {0, 0, 0});
        piece.transform().SetParent(&block.transform());
        world.StepSeconds(3.0);
        // The moves below have to be noticed on a sleeping body, which the simulation would
        // otherwise leave alone.
        ASSERT_TRUE(piece.isSleeping());

        c.move(piece.transform(), block.transform());
        RaycastHit hit;  // before any step
        // Starts five units above the expected top, so a piece left at its old place would be
        // missed or met at the wrong height.
        ASSERT_TRUE(Physics::Raycast(Ray(c.center + glm::vec3(0, 5, 0), {0, -1, 0}), hit));
        EXPECT_EQ(hit.collider->gameObject().name, "piece");
        EXPECT_NEAR(hit.point.y, c.center.y, 1e-3f);

        // A ball dropped onto it where it is now lands on it.
        Rigidbody& ball = Ball("ball", c.center + glm::vec3(0, 1.5f, 0));
        // The ball starts with its centre 1.5 above the top and its radius is 0.5, so it falls one
        // unit in about 0.45 s and has the rest of the time to settle.
        world.StepSeconds(1.5);
        EXPECT_NEAR(ball.transform().position().y, c.center.y + 0.5f, 0.03f);
        // The body's own pose and the transform must still agree once a contact has acted on the
        // piece.
        EXPECT_THAT(piece.transform().position(), IsNear(piece.position(), 1e-4f));
    }
}

TEST_F(FrozenBodyTest, AFrozenBodySleepsTwoSecondsAfterWhatLastWokeIt) {
    struct Case {
        const char* name;
        std::function<void(Rigidbody&)> wake;
        bool awakeAtOnce;  // whether isSleeping turns false before the next step
    };
    const std::vector<Case> cases = {
        {"WakeUp", [](Rigidbody& b) { b.WakeUp(); }, true},
        {"an impulse it cannot follow",
         [](Rigidbody& b) {
             // The constraints swallow the motion, but the call must still wake the body and start
             // its two seconds afresh.
             b.AddForce({0, 5, 0}, ForceMode::Impulse);
         },
         true},
        {"a velocity it cannot take",
         [](Rigidbody& b) {
             b.SetVelocity({1, 0, 0});
         },
         true},
        {"a move of its transform",
         [](Rigidbody& b) {
             // Writing a transform doesn't wake the body by itself: the move is noticed at the
             // next step, so isSleeping still holds right after it.
             b.transform().SetLocalPosition({0, 0, 0.5f});
         },
         false},
        {"a neighbour switched off",
         [](Rigidbody& b) { b.transform().parent()->GetChild(1)->gameObject()->SetActive(false); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.Restart(kStep);
        GameObject& block = world.Create("block");
        Rigidbody& piece = Frozen("piece", {0, 0, 0});
        Rigidbody& neighbour = Frozen("neighbour", {1, 0, 0});
        // The order of these two calls matters: the neighbour case finds its object as child 1 of
        // the block. The unit boxes stand at x = 0 and x = 1, so their faces touch.
        piece.transform().SetParent(&block.transform());
        neighbour.transform().SetParent(&block.transform());
        EXPECT_FALSE(piece.isSleeping());  // new: awake
        // 1.9 s and then 2.2 s bracket the limit of two seconds from both sides.
        world.StepSeconds(1.9);
        EXPECT_FALSE(piece.isSleeping());
        world.StepSeconds(0.3);
        ASSERT_TRUE(piece.isSleeping());

        c.wake(piece);
        EXPECT_EQ(piece.isSleeping(), !c.awakeAtOnce);
        world.Step();
        EXPECT_FALSE(piece.isSleeping());
        // The count must start again at the wake: 0.02 + 1.85 = 1.87 s is still awake, 2.17 s is
        // asleep. A count that carried on from before would have put the piece to sleep already.
        world.StepSeconds(1.85);
        EXPECT_FALSE(piece.isSleeping());
        world.StepSeconds(0.3);
        EXPECT_TRUE(piece.isSleeping());
        // Woken first, since the piece is asleep by now and Sleep would otherwise have nothing to
        // show.
        piece.WakeUp();
        piece.Sleep();  // and Sleep puts it to sleep at once
        EXPECT_TRUE(piece.isSleeping());
    }
}

TEST_F(FrozenBodyTest, AFrozenBodyMadeKinematicFollowsItsTransformAndPushes) {
    Rigidbody& pusher = Frozen("pusher", {-3, 0, 0});
    Rigidbody& ball = Ball("ball", {0, 0, 0});
    // Without gravity the ball stays level with the pusher, straight in its way.
    ball.SetUseGravity(false);
    world.StepSeconds(3.0);
    pusher.SetKinematic(true);
    for (int i = 0; i < 30; ++i) {
        // Moved through the transform alone, 0.1 a step or 5 units a second. The faces meet when
        // the pusher reaches x = -1, after 20 of the 30 moves, and the body must pass that motion
        // on to the ball.
        pusher.transform().SetLocalPosition(pusher.transform().localPosition() + glm::vec3(0.1f, 0, 0));
        world.Step();
    }
    EXPECT_THAT(pusher.position(), IsNear(glm::vec3{0, 0, 0}, 1e-5f));
    EXPECT_GT(ball.velocity().x, 1.0f);

    // And frozen again it stays where it was left, gravity or the speed of its last moves not
    // withstanding.
    pusher.SetKinematic(false);
    // In this second gravity would drop it by about 4.9, and the speed of its last moves would
    // carry it 5 units on.
    world.StepSeconds(1.0);
    EXPECT_THAT(pusher.transform().position(), IsNear(glm::vec3{0, 0, 0}, 1e-5f));
    EXPECT_EQ(pusher.velocity(), glm::vec3(0));
}

TEST_F(FrozenBodyTest, WriteBackGivesTheTransformWhatSetPositionAndSetRotationWould) {
    // A body under a moved, turned and scaled parent writes its pose as the Transform calls would:
    // the same local fields to the bit.
    GameObject& block = world.Create("block");
    // Move, turn and uneven scale together make the way from world to local pose a real
    // calculation, in which a different order of operations would show in the last bits.
    block.transform().SetLocalPosition({1, 2, 3});
    block.transform().SetEulerAngles({10, 40, -20});
    block.transform().SetLocalScale({1.5f, 0.5f, 2.0f});
    Rigidbody& piece = Frozen("piece", {0.3f, 0.2f, 0.1f});
    piece.transform().SetParent(&block.transform(), false);
    GameObject& scratch = world.Create("scratch");
    // A sibling under the same parent, so that setting the same world pose through the Transform
    // calls must end in the same local fields.
    scratch.transform().SetParent(&block.transform(), false);
    world.Step();
    piece.SetConstraints(RigidbodyConstraints::None);
    // VelocityChange leaves mass out of it. Spin and travel together make position and rotation
    // both differ from step to step.
    piece.AddTorque({1, 2, 3}, ForceMode::VelocityChange);
    piece.AddForce({1, 3, 0}, ForceMode::VelocityChange);
    for (int i = 0; i < 5; ++i) {
        world.Step();
        // The step has already written the piece's transform. The body's pose is then put through
        // the setters on the scratch object, and the stored local fields are compared, since world
        // values could hide a difference by rounding.
        scratch.transform().SetPosition(piece.position());
        scratch.transform().SetRotation(piece.rotation());
        EXPECT_EQ(piece.transform().localPosition(), scratch.transform().localPosition());
        EXPECT_EQ(piece.transform().localRotation(), scratch.transform().localRotation());
    }
}

}  // namespace
}  // namespace engine
