// What the physics step hears about instead of looking at every collider and body: changes of
// transforms, settings, bodies coming and going, the shared settings, and parts leaving in the middle
// of a step. Each case here is a change that nothing else would bring to the simulation's notice.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene/game_object.h"
#include "tests/support/test_world.h"

namespace engine {
namespace {

constexpr float kStep = 0.02f;  // one frame of it is one physics step

// Runs an action in its object's FixedUpdate (before the physics step) or when the object is entered
// (inside the step, after the bodies have moved), once each time it is armed.
class Hand : public Behaviour {
  public:
    std::function<void()> beforeStep;
    std::function<void()> onEnter;
    void FixedUpdate() override { Run(beforeStep); }
    void OnTriggerEnter(Collider&) override { Run(onEnter); }

  private:
    static void Run(std::function<void()>& action) {
        if (!action) return;
        const std::function<void()> once = std::move(action);
        action = nullptr;
        once();
    }
};

class PhysicsWorldTest : public ::testing::Test {
  protected:
    GameObject& Floor() {
        GameObject& floor = world.Create("floor");
        floor.transform().SetLocalPosition({0, -0.5f, 0});
        floor.AddComponent<BoxCollider>().SetSize({40, 1, 40});
        return floor;
    }
    Rigidbody& Ball(const std::string& name, glm::vec3 at) {
        GameObject& g = world.Create(name);
        g.transform().SetLocalPosition(at);
        g.AddComponent<SphereCollider>();
        return g.AddComponent<Rigidbody>();
    }
    // The name of what a ray straight down at (x, z) meets first, or "" for nothing.
    static std::string Below(float x, float z) {
        RaycastHit hit;
        return Physics::Raycast(Ray({x, 20, z}, {0, -1, 0}), hit) ? hit.collider->gameObject().name : "";
    }
    // Whether a ray straight down at (x, z) meets the object `name` at all.
    static bool Meets(float x, float z, const std::string& name) {
        RaycastHit hits[8];
        const int count = Physics::RaycastNonAlloc(Ray({x, 20, z}, {0, -1, 0}), hits);
        for (int i = 0; i < count; ++i)
            if (hits[i].collider->gameObject().name == name) return true;
        return false;
    }

    TestWorld world{kStep};
};

TEST_F(PhysicsWorldTest, GravitySetBetweenStepsActsOnEveryBodyFromTheNextStep) {
    Rigidbody& first = Ball("first", {0, 10, 0});
    Rigidbody& second = Ball("second", {5, 10, 0});
    world.Step(10);
    Physics::SetGravity({0, 0, 0});
    world.Step();
    const glm::vec3 before = first.velocity();
    world.Step(10);
    EXPECT_EQ(first.velocity(), before);  // nothing pulls any more
    EXPECT_EQ(second.velocity(), before);
    Physics::SetGravity({0, 9.81f, 0});
    world.Step(10);
    EXPECT_GT(first.velocity().y, before.y + 1.5f);
    EXPECT_GT(second.velocity().y, before.y + 1.5f);
}

TEST_F(PhysicsWorldTest, ABodyAddedAboveAColliderTakesItAlongAndOneRemovedLeavesItStanding) {
    struct Case {
        const char* name;
        bool onParent;  // the body goes on the collider's parent rather than on its own object
    };
    for (const Case c : {Case{"on its own object", false}, Case{"on its parent", true}}) {
        SCOPED_TRACE(c.name);
        world.Restart(kStep);
        GameObject& crate = world.Create("crate");
        crate.transform().SetLocalPosition({0, 5, 0});
        GameObject& box = world.Create("box");
        box.transform().SetParent(&crate.transform(), false);
        box.AddComponent<BoxCollider>();
        world.Step(5);
        EXPECT_EQ(box.transform().position().y, 5.0f);  // static: it stays

        Rigidbody& body = (c.onParent ? crate : box).AddComponent<Rigidbody>();
        world.Step(25);
        const float fallen = box.transform().position().y;
        EXPECT_LT(fallen, 4.0f);

        body.SetEnabled(false);  // static again, where it is now
        world.Step(25);
        EXPECT_EQ(box.transform().position().y, fallen);
        Rigidbody& ball = Ball("ball", {0, fallen + 1.5f, 0});
        world.StepSeconds(1.5);
        EXPECT_NEAR(ball.transform().position().y, fallen + 1.0f, 0.03f);  // it lands on the box
    }
}

TEST_F(PhysicsWorldTest, APartSwitchedOffAndMovedIsFoundWhereItIsWhenSwitchedBackOn) {
    struct Case {
        const char* name;
        std::function<void(GameObject&)> make;
        std::function<void(GameObject&, bool on)> switchTo;
    };
    const auto box = [](GameObject& g) { g.AddComponent<BoxCollider>(); };
    const auto frozen = [](GameObject& g) {
        g.AddComponent<BoxCollider>();
        g.AddComponent<Rigidbody>().SetConstraints(RigidbodyConstraints::FreezeAll);
    };
    const std::vector<Case> cases = {
        {"a static collider, the collider switched", box,
         [](GameObject& g, bool on) { g.GetComponent<Collider>()->SetEnabled(on); }},
        {"a static collider, the object switched", box, [](GameObject& g, bool on) { g.SetActive(on); }},
        {"a frozen body, the object switched", frozen, [](GameObject& g, bool on) { g.SetActive(on); }},
        {"a frozen body, the body switched", frozen,
         [](GameObject& g, bool on) { g.GetComponent<Rigidbody>()->SetEnabled(on); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.Restart(kStep);
        GameObject& part = world.Create("part");
        c.make(part);
        world.Step(3);
        ASSERT_EQ(Below(0, 0), "part");

        c.switchTo(part, false);
        part.transform().SetLocalPosition({6, 0, 0});
        world.Step(3);
        c.switchTo(part, true);
        world.Step();
        EXPECT_EQ(Below(0, 0), "");
        EXPECT_EQ(Below(6, 0), "part");
        // And it takes part in contacts there.
        Rigidbody& ball = Ball("ball", {6, 2, 0});
        world.StepSeconds(1.5);
        EXPECT_NEAR(ball.transform().position().y, 1.0f, 0.03f);
    }
}

TEST_F(PhysicsWorldTest, AMoveAnywhereUpTheHierarchyMovesTheCollidersBelow) {
    // root > middle (no physics) > holder > part: a move of any of them carries the part.
    for (int moved = 0; moved < 4; ++moved) {
        SCOPED_TRACE(moved);
        world.Restart(kStep);
        std::vector<Transform*> chain;
        for (const char* name : {"root", "middle", "holder", "part"}) {
            GameObject& g = world.Create(name);
            if (!chain.empty()) g.transform().SetParent(chain.back(), false);
            chain.push_back(&g.transform());
        }
        chain.back()->gameObject()->AddComponent<BoxCollider>();
        Collider& neighbour = world.Create("neighbour").AddComponent<BoxCollider>();
        neighbour.transform().SetLocalPosition({-6, 0, 0});
        world.Step(3);
        chain[static_cast<size_t>(moved)]->SetLocalPosition({0, 0, 8});
        world.Step();
        EXPECT_EQ(Below(0, 8), "part");
        EXPECT_EQ(Below(0, 0), "");
        EXPECT_EQ(Below(-6, 0), "neighbour");
    }
}

TEST_F(PhysicsWorldTest, ManyStandingCollidersAreEachFoundWhereTheyStandAsTheyComeAndGo) {
    // Enough of them at once for the standing objects to be sorted anew, and again after more come.
    std::vector<GameObject*> posts;
    const auto add = [&](int from, int to) {
        for (int i = from; i < to; ++i) {
            GameObject& post = world.Create("post" + std::to_string(i));
            post.transform().SetLocalPosition(
                {static_cast<float>(i % 20) * 2.0f, 0, static_cast<float>(i / 20) * 2.0f});
            post.AddComponent<BoxCollider>();
            if (i % 3 == 0) post.AddComponent<Rigidbody>().SetConstraints(RigidbodyConstraints::FreezeAll);
            posts.push_back(&post);
        }
    };
    const auto expectAll = [&] {
        for (GameObject* post : posts) {
            if (post == nullptr) continue;
            const glm::vec3 at = post->transform().position();
            EXPECT_EQ(Below(at.x, at.z), post->name);
        }
    };
    add(0, 200);
    world.Step();
    expectAll();
    for (size_t i = 0; i < posts.size(); i += 2) {
        DestroyImmediate(*posts[i]);
        posts[i] = nullptr;
    }
    add(200, 400);
    world.Step();
    expectAll();
    posts[1]->transform().SetLocalPosition({-10, 0, -10});  // and one moved by code
    world.Step();
    expectAll();
    EXPECT_EQ(Below(2, 0), "");
}

TEST_F(PhysicsWorldTest, ABodyFrozenInMidFallHoldsWhatLandsOnIt) {
    Floor();
    GameObject& crate = world.Create("crate");
    crate.transform().SetLocalPosition({0, 8, 0});
    crate.AddComponent<BoxCollider>().SetSize({3, 1, 3});
    Rigidbody& body = crate.AddComponent<Rigidbody>();
    Rigidbody& ball = Ball("ball", {0, 12, 0});
    world.Step(20);  // both falling
    body.SetConstraints(RigidbodyConstraints::FreezeAll);
    world.Step();
    const float top = crate.transform().position().y + 0.5f;
    world.StepSeconds(2.0);
    EXPECT_NEAR(crate.transform().position().y + 0.5f, top, 1e-5f);
    EXPECT_NEAR(ball.transform().position().y, top + 0.5f, 0.03f);
    body.SetConstraints(RigidbodyConstraints::None);  // and released, both fall on to the floor
    world.StepSeconds(2.0);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.03f);
    EXPECT_NEAR(ball.transform().position().y, 1.5f, 0.05f);
}

TEST_F(PhysicsWorldTest, ABodyAsleepOnTheFloorStaysExactlyStillWhileOthersBounce) {
    Floor();
    GameObject& crate = world.Create("crate");
    crate.transform().SetLocalPosition({0, 0.5f, 0});
    crate.AddComponent<BoxCollider>();
    Rigidbody& body = crate.AddComponent<Rigidbody>();
    world.StepSeconds(3.0);
    ASSERT_TRUE(body.isSleeping());
    const glm::vec3 at = crate.transform().position();
    const glm::quat turned = crate.transform().rotation();
    // Others land and bounce elsewhere, and the step solves their contacts.
    Rigidbody& ball = Ball("ball", {5, 3, 0});
    Ball("ball 2", {-5, 6, 2}).SetVelocity({0, -3, 0});
    for (int i = 0; i < 100; ++i) {
        world.Step();
        EXPECT_EQ(body.velocity(), glm::vec3(0.0f));
        EXPECT_EQ(body.angularVelocity(), glm::vec3(0.0f));
    }
    EXPECT_TRUE(body.isSleeping());
    EXPECT_EQ(crate.transform().position(), at);
    EXPECT_EQ(crate.transform().rotation(), turned);
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.05f);
}

TEST_F(PhysicsWorldTest, APartThatGoesInTheMiddleOfAStepLeavesTheSimulationWhole) {
    // The part is put in one of the states the step keeps a list of, then ends in one of two ways,
    // either before the step (FixedUpdate) or inside it (a trigger hook, after the bodies moved).
    struct State {
        const char* name;
        std::function<void(Rigidbody&)> enter;  // the frame before it goes
    };
    const std::vector<State> states = {
        {"falling", [](Rigidbody&) {}},
        {"teleported",
         [](Rigidbody& b) {
             b.transform().SetLocalPosition({0, 3, 0});
         }},
        {"with a pending move",
         [](Rigidbody& b) {
             b.MovePosition({0, 2, 0});
         }},
        {"frozen and awake", [](Rigidbody& b) { b.SetConstraints(RigidbodyConstraints::FreezeAll); }},
        {"with a changed setting", [](Rigidbody& b) { b.SetMass(3.0f); }},
        {"kinematic", [](Rigidbody& b) { b.SetKinematic(true); }},
        {"with a changed shape",
         [](Rigidbody& b) { b.gameObject().GetComponent<SphereCollider>()->SetRadius(0.7f); }},
    };
    struct Ending {
        const char* name;
        std::function<void(Rigidbody&)> end;
        bool leavesCollider;  // a static collider where the part was
    };
    const std::vector<Ending> endings = {
        {"destroyed at once", [](Rigidbody& b) { DestroyImmediate(b.gameObject()); }, false},
        {"its object switched off", [](Rigidbody& b) { b.gameObject().SetActive(false); }, false},
        {"its body switched off", [](Rigidbody& b) { b.SetEnabled(false); }, true},
        {"its collider destroyed",
         [](Rigidbody& b) { DestroyImmediate(*b.gameObject().GetComponent<Collider>()); }, false},
    };
    for (const bool insideTheStep : {false, true})
        for (const State& state : states)
            for (const Ending& ending : endings) {
                SCOPED_TRACE(std::string(state.name) + ", " + ending.name +
                             (insideTheStep ? ", inside the step" : ", before the step"));
                world.Restart(kStep);
                Floor();
                Rigidbody& part = Ball("part", {0, 4, 0});
                Rigidbody& other = Ball("other", {3, 2, 0});
                // A trigger the part falls into, whose hook ends it.
                GameObject& gate = world.Create("gate");
                gate.transform().SetLocalPosition({0, 0.5f, 0});
                gate.AddComponent<BoxCollider>().SetTrigger(true);
                Hand& hand = gate.AddComponent<Hand>();
                world.Step(3);
                state.enter(part);
                world.Step();
                // Marked again just before it goes, so that it also leaves the lists of the next sync.
                const auto markAndEnd = [&part, &ending] {
                    part.transform().SetLocalPosition(part.transform().localPosition() +
                                                      glm::vec3(0, 0.01f, 0));
                    Collider& shape = *part.gameObject().GetComponent<Collider>();
                    shape.SetTrigger(!shape.isTrigger());
                    part.SetMass(part.mass() + 1.0f);
                    part.MovePosition(part.transform().position());
                    ending.end(part);
                };
                if (insideTheStep) {
                    part.transform().SetLocalPosition({0, 0.5f, 0});  // into the gate in the next step
                    part.SetKinematic(true);                          // and it stays there
                    hand.onEnter = markAndEnd;
                } else {
                    hand.beforeStep = markAndEnd;
                }
                world.Step(3);
                EXPECT_FALSE(hand.onEnter || hand.beforeStep);  // the part did go
                world.StepSeconds(1.5);
                EXPECT_NEAR(other.transform().position().y, 0.5f, 0.03f);  // the rest simulates on
                EXPECT_EQ(Meets(0, 0, "part"), ending.leavesCollider);
            }
}

}  // namespace
}  // namespace engine
