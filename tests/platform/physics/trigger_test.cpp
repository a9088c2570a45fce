// Trigger contacts: what Collider's isTrigger promises about OnTriggerEnter.
#include <algorithm>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/physics/box_collider.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene/game_object.h"
#include "tests/support/hook_recorder.h"
#include "tests/support/test_world.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

constexpr float kStep = 0.02f;  // one frame of it is one physics step

// Writes "receiver<other" for each enter its object receives.
class EnterLog : public Behaviour {
  public:
    // Holds a pointer to the fixture's trace and does not own it, so every log in a test writes
    // into one list and the order between objects can be checked.
    explicit EnterLog(Trace& trace) : trace(&trace) {}
    void OnTriggerEnter(Collider& other) override {
        trace->push_back(gameObject().name + "<" + other.gameObject().name);
    }

  private:
    Trace* trace;
};

// Runs an action when its object is entered.
class OnEnter : public Behaviour {
  public:
    // Added after Make has attached the EnterLog. The log therefore writes its line before the
    // action runs, even if the action destroys something.
    explicit OnEnter(std::function<void()> action) : action(std::move(action)) {}
    void OnTriggerEnter(Collider&) override { action(); }

  private:
    std::function<void()> action;
};

// Runs an action with the other collider when its object is entered.
class OnEnterWith : public Behaviour {
  public:
    explicit OnEnterWith(std::function<void(Collider&)> action) : action(std::move(action)) {}
    void OnTriggerEnter(Collider& other) override { action(other); }

  private:
    std::function<void(Collider&)> action;
};

// None leaves the collider static. Frozen is a dynamic body with every axis locked, so it stays
// put without being kinematic.
enum class Body { None, Kinematic, Frozen };

class ColliderTriggerTest : public ::testing::Test {
  protected:
    // Makes a box unless a shape is named, and returns the concrete type so that a test can go on
    // to resize it. Everything is attached before the caller's next step, so the first step
    // already sees the finished object.
    template <class Shape = BoxCollider>
    Shape& Make(const std::string& name, glm::vec3 position, bool trigger, Body body = Body::None) {
        GameObject& g = world.Create(name);
        g.transform().SetLocalPosition(position);
        Shape& shape = g.AddComponent<Shape>();
        shape.SetTrigger(trigger);
        if (body != Body::None) {
            Rigidbody& rb = g.AddComponent<Rigidbody>();
            rb.SetKinematic(body == Body::Kinematic);
            // Applied to both kinds of body, so contacts cannot push anything away and the
            // positions a test gives stay as they are until it changes them.
            rb.SetConstraints(RigidbodyConstraints::FreezeAll);
        }
        g.AddComponent<EnterLog>(trace);
        return shape;
    }

    // Declared before the world, so it is destroyed after it: the logs inside the world never
    // outlive the list they point to.
    Trace trace;
    TestWorld world{kStep};
};

TEST_F(ColliderTriggerTest, EntersOncePerEntryAndAgainAfterSwitchingOffAndOn) {
    Collider& knife = Make("knife", {0, 0, 0}, true);
    Make("soap", {0, 0, 0}, false, Body::Frozen);
    world.Step();
    // One line from each side: both the trigger and the plain collider are told. Which comes first
    // does not matter here.
    EXPECT_THAT(trace, UnorderedElementsAre("knife<soap", "soap<knife"));

    trace.clear();
    world.Step(5);  // still touching: nothing new
    EXPECT_THAT(trace, IsEmpty());

    // Each way out and back in happens while the two still overlap in the steps on either side.
    const std::vector<std::pair<const char*, std::function<void()>>> outAndIn = {
        {"object", [&] { knife.gameObject().SetActive(false), knife.gameObject().SetActive(true); }},
        {"collider", [&] { knife.SetEnabled(false), knife.SetEnabled(true); }},
        {"moved away for a step",
         [&] {
             knife.transform().SetLocalPosition({5.0f, 0, 0});
             // This step has to run while the knife is away. Without it the position would be back
             // where it was before physics looked, and there would be nothing to enter again.
             world.Step();
             knife.transform().SetLocalPosition({0.0f, 0, 0});
         }},
    };
    // In the first two cases the knife is off and on again between two steps, so no step ever sees
    // it missing. Switching off must end the contact by itself for the new enter to come.
    for (const auto& [name, outAndBack] : outAndIn) {
        SCOPED_TRACE(name);
        trace.clear();
        outAndBack();
        world.Step();
        EXPECT_THAT(trace, UnorderedElementsAre("knife<soap", "soap<knife"));
    }
}

TEST_F(ColliderTriggerTest, OnlyRealShapeOverlapCounts) {
    struct Case {
        const char* name;
        bool sphere;  // the second shape; the first is a unit sphere at the origin
        // The spheres have radius 0.5, so they meet when their centres are less than 1 apart: 0.8
        // on both axes is 1.13, 0.6 is 0.85. For the box the nearest corner counts: at 0.9 it lies
        // at (0.4, 0.4), 0.57 from the centre, at 0.8 it lies at (0.3, 0.3), 0.42 away and inside.
        glm::vec3 at;
        bool enters;
    };
    // Each pair's bounding boxes overlap; the shapes overlap only where `enters` says.
    const std::vector<Case> cases = {
        {"spheres on a diagonal", true, {0.8f, 0.8f, 0.0f}, false},
        {"spheres closer", true, {0.6f, 0.6f, 0.0f}, true},
        {"box corner near the sphere", false, {0.9f, 0.9f, 0.0f}, false},
        {"box corner in the sphere", false, {0.8f, 0.8f, 0.0f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.Restart(kStep);
        trace.clear();
        Collider& a = Make<SphereCollider>("a", {0, 0, 0}, true, Body::Kinematic);
        // The cast gives both branches of the conditional a common type, since references to two
        // different shapes would not convert to each other.
        Collider& b = c.sphere ? static_cast<Collider&>(Make<SphereCollider>("b", c.at, false, Body::Frozen))
                               : Make<BoxCollider>("b", c.at, false, Body::Frozen);
        // Guards the test itself. If the bounding boxes did not meet, a missing enter would prove
        // nothing about the shapes, so the test stops here.
        ASSERT_TRUE(a.bounds().Intersects(b.bounds()));
        world.Step(3);
        EXPECT_EQ(trace.size(), c.enters ? 2u : 0u);
    }
}

TEST_F(ColliderTriggerTest, BoxesTouchAsWholeBoxesRightUpToTheirEdges) {
    struct Case {
        const char* name;
        // Unit boxes touch at a distance of 1, so 0.99 overlaps by 0.01 and 1.01 leaves a gap of
        // 0.01. The diagonal case is the strict one: a box with rounded edges would miss that
        // overlap.
        glm::vec3 at;  // of the second unit box; the first, the trigger, is at the origin
        bool enters;
    };
    const std::vector<Case> cases = {
        {"edges overlapping by a hair", {0.99f, 0.99f, 0.0f}, true},
        {"edges a hair apart", {1.01f, 1.01f, 0.0f}, false},
        {"faces overlapping by a hair", {0.99f, 0.0f, 0.0f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.Restart(kStep);
        trace.clear();
        Make("knife", {0, 0, 0}, true, Body::Kinematic);
        Make("soap", c.at, false, Body::Frozen);
        world.Step(3);
        EXPECT_EQ(trace.size(), c.enters ? 2u : 0u);
    }
}

TEST_F(ColliderTriggerTest, APairNeedsATriggerAndABodyOnAtLeastOneSide) {
    struct Side {
        bool trigger;
        Body body;
    };
    struct Case {
        const char* name;
        Side a, b;
        bool enters;
    };
    // Two conditions must hold together: at least one side is a trigger, and at least one side has
    // a body. The last row has bodies on both sides and still stays silent for want of a trigger.
    const std::vector<Case> cases = {
        {"static trigger, static collider", {true, Body::None}, {false, Body::None}, false},
        {"static trigger, frozen body", {true, Body::None}, {false, Body::Frozen}, true},
        {"kinematic trigger, static collider", {true, Body::Kinematic}, {false, Body::None}, true},
        {"two triggers, one kinematic", {true, Body::Kinematic}, {true, Body::None}, true},
        {"two static triggers", {true, Body::None}, {true, Body::None}, false},
        {"no trigger", {false, Body::Kinematic}, {false, Body::Frozen}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.Restart(kStep);
        trace.clear();
        Make("a", {0, 0, 0}, c.a.trigger, c.a.body);
        // Half a unit from the first box, a deep overlap, so that only the trigger and body
        // settings decide the result.
        Make("b", {0.5f, 0, 0}, c.b.trigger, c.b.body);
        world.Step(2);
        if (c.enters)
            EXPECT_THAT(trace, UnorderedElementsAre("a<b", "b<a"));
        else
            EXPECT_THAT(trace, IsEmpty());
    }
}

TEST_F(ColliderTriggerTest, PartsOfOneBodyAndIgnoredLayersNeverEnter) {
    // The knife volume under the player belongs to the player's body, like the player's own collider.
    Collider& player = Make("player", {0, 0, 0}, false, Body::Kinematic);
    Collider& knife = Make("knife", {0, 0, 0}, true);
    // From here on the knife has no body of its own and counts as a part of the player's. It lies
    // right on top of the player's collider, yet the trace below has no line between the two.
    knife.transform().SetParent(&player.transform());
    Make("soap", {0, 0, 0}, false, Body::Frozen).gameObject().SetLayer(4);
    world.Step(2);
    EXPECT_THAT(trace, UnorderedElementsAre("knife<soap", "soap<knife"));

    trace.clear();
    knife.gameObject().SetLayer(3);
    // Given as 4 and 3 here and as 3 and 4 when it is lifted below: the order of the two layers
    // makes no difference.
    Physics::IgnoreLayerCollision(4, 3);
    // Would bring a new enter, as the first test shows, so the empty trace is owed to the ignored
    // layers and not to an old contact still going on.
    knife.SetEnabled(false), knife.SetEnabled(true);
    world.Step(2);
    EXPECT_THAT(trace, IsEmpty());
    Physics::IgnoreLayerCollision(3, 4, false);
    // The knife is not switched off and on this time. Lifting the ignore is enough for the
    // overlapping pair to count as a new entry in the next step.
    world.Step();
    EXPECT_THAT(trace, UnorderedElementsAre("knife<soap", "soap<knife"));
}

TEST_F(ColliderTriggerTest, ATriggerMovedByItsTransformEntersInTheNextStep) {
    Collider& knife = Make("knife", {0, 0, -3}, true);
    Make("wall", {0, 0, 0}, false, Body::Frozen);
    // Comes after the EnterLog on the same object, so the knife's own two lines appear in the
    // order its components were added.
    knife.gameObject().AddComponent<HookRecorder>(trace, "knife");
    world.Step(3);
    // Drops the hooks recorded while the objects started up and idled, leaving exactly one frame
    // to check.
    trace.clear();

    knife.transform().SetLocalPosition({0, 0, -0.9f});
    world.Step();
    // Pins the order within a frame: FixedUpdate, then the physics step with its enters, the
    // trigger's side before the other one, then Update and LateUpdate. The two unit boxes overlap
    // by 0.1.
    EXPECT_THAT(trace, ElementsAre("knife.FixedUpdate", "knife<wall", "knife.OnTriggerEnter", "wall<knife",
                                   "knife.Update", "knife.LateUpdate"));
}

TEST_F(ColliderTriggerTest, ATriggerOnAFallingBodyEntersWhereTheBodyEndsTheStep) {
    // A dynamic body carries its trigger; the contact is judged after the body has moved.
    Collider& drop = Make<SphereCollider>("drop", {0, 1.25f, 0}, true);
    // Added by hand because the bodies Make creates are frozen, and this one has to move.
    Rigidbody& body = drop.gameObject().AddComponent<Rigidbody>();
    body.SetUseGravity(false);
    Make("floor", {0, 0, 0}, false);
    world.Step();
    EXPECT_THAT(trace, IsEmpty());
    // The sphere's lowest point is at 0.75 and the box's top at 0.5. After the step the sphere
    // reaches down to 0.45, so a contact judged before the move would find a gap of 0.25 and
    // report nothing.
    body.SetVelocity({0, -15, 0});  // 0.3 down in the next step: the sphere dips into the box
    world.Step();
    EXPECT_THAT(trace, UnorderedElementsAre("drop<floor", "floor<drop"));
}

TEST_F(ColliderTriggerTest, TheTriggerHearsFirstAndEndingTheOtherThereStopsItsEnter) {
    const std::vector<std::pair<const char*, void (*)(GameObject&)>> endings = {
        {"deactivated", [](GameObject& g) { g.SetActive(false); }},
        {"destroyed", [](GameObject& g) { Destroy(g); }},
        {"destroyed at once", [](GameObject& g) { DestroyImmediate(g); }},
    };
    for (const auto& [name, end] : endings) {
        SCOPED_TRACE(name);
        world.Restart(kStep);
        trace.clear();
        Collider& knife = Make("knife", {0, 0, 0}, true, Body::Kinematic);
        // The handle is copied into the action below, which ends the object in three ways, one of
        // them while the contacts are still being reported.
        const Ref<GameObject> piece = &Make("piece", {0, 0, 0}, false, Body::Frozen).gameObject();
        // A structured binding cannot be captured by its plain name in every C++ standard, hence
        // the `&end = end`. The entry it refers to lives in endings, which outlasts the loop.
        knife.gameObject().AddComponent<OnEnter>([piece, &end = end] { end(*piece); });
        world.Step();
        EXPECT_THAT(trace, ElementsAre("knife<piece"));
        world.Step();
        // A second step shows that the piece's enter was dropped for good and not merely put off.
        EXPECT_THAT(trace, ElementsAre("knife<piece"));
    }
}

TEST_F(ColliderTriggerTest, WhatATriggerEntersInOneStepEntersInTheOrderItWasSwitchedOn) {
    // A row of pieces switched on in a shuffled order, far from where they stand in the row (the
    // order Bullet's trees come to hold them in); the knife meets them all in one step.
    std::vector<int> places(40);
    // 17 and 40 share no factor, so the steps of 17 hit each place once: 0, 17, 34, 11, 28 and so
    // on.
    for (int i = 0; i < 40; ++i)
        places[static_cast<size_t>(i)] = (i * 17) % 40;
    std::vector<std::string> switchedOn;
    for (const int place : places) {
        const std::string name = "piece" + std::to_string(place);
        // Unit boxes 1.5 apart leave gaps of half a unit, so the pieces do not touch each other.
        Make(name, {static_cast<float>(place) * 1.5f, 0, 0}, false, Body::Frozen);
        switchedOn.push_back("knife<" + name);
    }
    Collider& knife = Make("knife", {0, 0, 10}, true);
    // Waits at z = 10 with a depth of 2, well clear of the row. At x = 30 its width of 200 covers
    // -70 to 130, while the pieces stand between 0 and 58.5, so one move reaches them all.
    static_cast<BoxCollider&>(knife).SetSize({200, 2, 2});
    world.Step(3);
    EXPECT_THAT(trace, IsEmpty());
    knife.transform().SetLocalPosition({30, 0, 0});
    world.Step();
    std::vector<std::string> entered;
    // rfind with start 0 matches only at the beginning, so this keeps the lines the knife received
    // and drops those of the pieces.
    std::copy_if(trace.begin(), trace.end(), std::back_inserter(entered),
                 [](const std::string& line) { return line.rfind("knife<", 0) == 0; });
    EXPECT_EQ(entered, switchedOn);
}

TEST_F(ColliderTriggerTest, AKnifeSweepingARowOfFrozenPiecesEntersEachOnceAndThrowsIt) {
    std::vector<Rigidbody*> pieces;
    for (int i = 0; i < 5; ++i) {
        Collider& piece = Make("piece" + std::to_string(i), {0, 0, 2.0f + i}, false, Body::Frozen);
        piece.gameObject().tag = "Sliceable";
        pieces.push_back(piece.attachedRigidbody());
    }
    GameObject& player = world.Create("player");
    player.transform().SetLocalPosition({0, 0, -2});
    Collider& knife = Make("knife", {0, 0, 0}, true);
    // Keeps the knife's local position of zero, which puts it at the player's place, z = -2, in
    // front of the row. Neither has a body; moving the player's transform is what carries the
    // trigger along.
    knife.transform().SetParent(&player.transform(), false);
    // What the knife does to a piece: turn it a little, release it, throw it up.
    int throws = 0;
    knife.gameObject().AddComponent<OnEnterWith>([&throws](Collider& other) {
        if (!other.gameObject().CompareTag("Sliceable")) return;
        // Counted per call and not per piece, so a piece that entered a second time while tumbling
        // away would push the total past 5.
        ++throws;
        // Turning about the piece's own position changes its rotation only. The transform write
        // and the impulse after it come from inside the callback, and both have to survive into
        // the next step.
        other.transform().RotateAround(other.transform().position(), {1, 0, 0}, 30.0f);
        Rigidbody* body = other.attachedRigidbody();
        body->SetConstraints(RigidbodyConstraints::None);
        body->AddForce({0, 6, 0}, ForceMode::Impulse);
    });
    // Each frame moves the player 0.14, so 80 frames end at z = 9.2, beyond the last piece, whose
    // far face is at 6.5. The first piece is met around frame 22.
    for (int frame = 0; frame < 80; ++frame) {  // 7 units a second, through the row and past it
        player.transform().SetLocalPosition(player.transform().localPosition() +
                                            glm::vec3(0, 0, 7.0f * kStep));
        world.Step();
    }
    EXPECT_EQ(throws, 5);
    for (Rigidbody* piece : pieces) {
        SCOPED_TRACE(piece->gameObject().name);
        EXPECT_EQ(std::count(trace.begin(), trace.end(), piece->gameObject().name + "<knife"), 1);
        EXPECT_GT(piece->transform().position().y, 0.1f);  // still on its way up or down
    }
}

TEST_F(ColliderTriggerTest, AStillTriggerSeesEveryChangeNearItEvenAfterAllHasSlept) {
    struct Case {
        const char* name;
        std::function<void(Collider& trigger, Collider& piece)> change;
    };
    // The piece starts just outside the trigger (a unit box at the origin), frozen; every change
    // brings it in, or the trigger onto it.
    const std::vector<Case> cases = {
        {"piece moved in by its transform",
         [](Collider&, Collider& p) {
             p.transform().SetLocalPosition({0.5f, 0, 0});
         }},
        {"piece's parent moved",
         [](Collider&, Collider& p) {
             p.transform().parent()->SetLocalPosition({-1.0f, 0, 0});
         }},
        {"piece grown",
         [](Collider&, Collider& p) {
             // The piece's centre is 1.6 away and the trigger reaches to 0.5. Half of 2.5 is 1.25,
             // so the grown piece begins at 0.35 and overlaps without having moved.
             static_cast<BoxCollider&>(p).SetSize({2.5f, 1, 1});
         }},
        {"piece's centre moved",
         [](Collider&, Collider& p) {
             static_cast<BoxCollider&>(p).SetCenter({-1, 0, 0});
         }},
        {"piece released and pushed in",
         [](Collider&, Collider& p) {
             Rigidbody& body = *p.attachedRigidbody();
             body.SetConstraints(RigidbodyConstraints::None);
             body.SetUseGravity(false);
             body.SetVelocity({-5, 0, 0});  // in after six steps, and on through it for twenty
         }},
        {"trigger moved onto it",
         [](Collider& t, Collider&) {
             t.transform().SetLocalPosition({1.0f, 0, 0});
         }},
        {"trigger grown",
         [](Collider& t, Collider&) {
             // The same from the other side: half of 3.5 is 1.75, past the piece's near face at
             // 1.1.
             static_cast<BoxCollider&>(t).SetSize({3.5f, 1, 1});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.Restart(kStep);
        trace.clear();
        Collider& trigger = Make("trigger", {0, 0, 0}, true);
        GameObject& block = world.Create("block");
        Collider& piece = Make("piece", {1.6f, 0, 0}, false, Body::Frozen);
        // Parented before the wait, so that moving the block later is the only news: the piece's
        // own local position does not change in that case.
        piece.transform().SetParent(&block.transform());
        world.StepSeconds(3.0);  // everything asleep, nothing changing
        // Makes sure the case starts from real sleep. Otherwise a change could be noticed just
        // because the piece was still being simulated.
        ASSERT_TRUE(piece.attachedRigidbody()->isSleeping());
        EXPECT_THAT(trace, IsEmpty());

        c.change(trigger, piece);
        // Eight steps are enough for the slowest case, the pushed piece, which covers 0.1 a step
        // across a gap of 0.6.
        world.Step(8);
        EXPECT_THAT(trace, UnorderedElementsAre("trigger<piece", "piece<trigger"));
        trace.clear();
        world.Step(5);
        EXPECT_THAT(trace, IsEmpty());  // and touching on, it enters no more
    }
}

TEST_F(ColliderTriggerTest, AStillTriggerEntersAgainWhatLeftItAndCameBack) {
    struct Case {
        const char* name;
        // `in` must undo `out` exactly, because the second round starts from what the first one
        // leaves behind.
        std::function<void(SphereCollider&gate, BoxCollider&piece)> out, in;
    };
    // The piece's corner dips into the ball-shaped gate; apart, their bounding boxes still meet in
    // the two cases of shrinking, so only the shapes tell.
    const std::vector<Case> cases = {
        {"piece moved away",
         [](SphereCollider&, BoxCollider& p) {
             // The one case where the bounding boxes part too. In the others the piece's near
             // corner lies 0.42 from the gate's centre: a radius of 0.4 falls short of it, and a
             // piece of size 0.8 draws its corner back to 0.57, outside the radius of 0.5.
             p.transform().SetLocalPosition({3, 3, 0});
         },
         [](SphereCollider&, BoxCollider& p) {
             p.transform().SetLocalPosition({0.8f, 0.8f, 0});
         }},
        {"gate shrunk off the piece", [](SphereCollider& g, BoxCollider&) { g.SetRadius(0.4f); },
         [](SphereCollider& g, BoxCollider&) { g.SetRadius(0.5f); }},
        {"piece shrunk off the gate",
         [](SphereCollider&, BoxCollider& p) {
             p.SetSize({0.8f, 0.8f, 0.8f});
         },
         [](SphereCollider&, BoxCollider& p) {
             p.SetSize({1, 1, 1});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.Restart(kStep);
        trace.clear();
        SphereCollider& gate = Make<SphereCollider>("gate", {0, 0, 0}, true);
        BoxCollider& piece = Make("piece", {0.8f, 0.8f, 0}, false, Body::Frozen);
        world.StepSeconds(3.0);
        // Three seconds of lying still in contact yield one enter for each side, so what follows
        // is measured against a contact that has long settled.
        EXPECT_THAT(trace, UnorderedElementsAre("gate<piece", "piece<gate"));
        // Twice, because the contact made by coming back must be able to end and begin again just
        // like the first.
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round);
            trace.clear();
            c.out(gate, piece);
            world.Step(3);
            // Leaving is silent. The steps let physics see the two apart, which is what makes the
            // return a new entry.
            EXPECT_THAT(trace, IsEmpty());
            c.in(gate, piece);
            world.Step(3);
            EXPECT_THAT(trace, UnorderedElementsAre("gate<piece", "piece<gate"));
        }
    }
}

}  // namespace
}  // namespace engine
