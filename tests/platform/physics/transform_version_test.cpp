// Transform::worldVersion, which the physics sync relies on to skip what did not move: it must move on
// with every change that can change a world pose or scale, and only then.
#include <cmath>
#include <functional>
#include <limits>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "tests/support/test_world.h"

namespace engine {
namespace {

class TransformVersionTest : public ::testing::Test {
  protected:
    TestWorld world;
};

TEST_F(TransformVersionTest, MovesOnWithEveryChangeUpTheChainAndOnlyThen) {
    struct Case {
        const char* name;
        // Gets the whole chain, so a case can change the transform itself, its parent or the root
        // two levels up. The version is always read from the child.
        std::function<void(Transform& t, Transform& parent, Transform& root)> change;
        // Relinking counts as a change even when the pose happens to come out the same, as it does
        // here for a new parent while the ancestors stand at the origin.
        bool changes;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<Case> cases = {
        {"nothing", [](Transform&, Transform&, Transform&) {}, false},
        {"the same values written",
         [](Transform& t, Transform&, Transform& r) {
             t.SetLocalPosition(t.localPosition());
             // Rebuilds the rotation from its four numbers, w first as glm's constructor takes
             // them. The root gets an equal value through a real write, which must not count as a
             // change.
             r.SetLocalRotation(glm::quat(r.localRotation().w, r.localRotation().x, r.localRotation().y,
                                          r.localRotation().z));
         },
         false},
        {"its position",
         [](Transform& t, Transform&, Transform&) {
             // Floats near 2 lie about 2.4e-7 apart, so 1e-6 does change the stored y. A
             // comparison with a tolerance would miss it.
             t.SetLocalPosition(t.localPosition() + glm::vec3(0, 1e-6f, 0));
         },
         true},
        {"its rotation",
         [](Transform& t, Transform&, Transform&) {
             t.Rotate({0, 1, 0});
         },
         true},
        {"its scale",
         [](Transform& t, Transform&, Transform&) {
             t.SetLocalScale({1, 1, 2.0f});
         },
         true},
        {"its parent's position",
         [](Transform&, Transform& p, Transform&) {
             p.SetLocalPosition({4.0f, 0, 0});
         },
         true},
        {"the root's scale",
         [](Transform&, Transform&, Transform& r) {
             r.SetLocalScale({3, 3, 3});
         },
         true},
        {"the root's rotation",
         [](Transform&, Transform&, Transform& r) {
             r.SetEulerAngles({0, 0, 90});
         },
         true},
        {"a new parent", [](Transform& t, Transform&, Transform& r) { t.SetParent(&r, false); }, true},
        {"no parent", [](Transform& t, Transform&, Transform&) { t.SetParent(nullptr, false); }, true},
        {"the parent's parent changed",
         [](Transform&, Transform& p, Transform&) { p.SetParent(nullptr, false); }, true},
        {"0 for -0",
         [](Transform& t, Transform&, Transform&) {
             // The child's z is 0, so this writes -0. The two compare equal with ==, so a check by
             // == alone would report no change.
             t.SetLocalPosition({1, 2, -t.localPosition().z});
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.Restart();
        Transform& root = world.Create("root").transform();
        Transform& parent = world.Create("parent").transform();
        parent.SetParent(&root);
        Transform& t = world.Create("child").transform();
        t.SetParent(&parent);
        t.SetLocalPosition({1, 2, 0});
        // Read only after the chain is built and placed, so the setup itself is not counted as the
        // change.
        const uint64_t before = t.worldVersion();
        EXPECT_EQ(t.worldVersion(), before);  // asking again changes nothing
        c.change(t, parent, root);
        const uint64_t after = t.worldVersion();
        EXPECT_EQ(after != before, c.changes);
        // A change moves the version on once. Asking a second time after it must give the same
        // number.
        EXPECT_EQ(t.worldVersion(), after);
    }

    // A NaN never equals what was seen, so it moves the version on every time it is asked.
    Transform& odd = world.Create("odd").transform();
    // For the sync this errs on the costly side: such a transform is taken as moved each time and
    // never skipped.
    odd.SetLocalPosition({nan, 0, 0});
    const uint64_t first = odd.worldVersion();
    EXPECT_NE(odd.worldVersion(), first);
}

TEST_F(TransformVersionTest, APassGivesThePlainAnswersAndANewPassSeesChanges) {
    // All children hang under one parent, so within a pass the answer for the parent can serve all
    // three. That sharing is what could go stale.
    Transform& parent = world.Create("parent").transform();
    std::vector<Transform*> children;
    for (int i = 0; i < 3; ++i) {
        children.push_back(&world.Create("child").transform());
        children.back()->SetParent(&parent);
    }
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        // The stamp stands for a stretch in which nothing moves. Every worldVersion call given the
        // same stamp may rely on that, so a new pass has to begin after any change.
        const uint64_t pass = Transform::BeginVersionPass();
        std::vector<uint64_t> seen;
        for (Transform* c : children)
            seen.push_back(c->worldVersion(pass));
        for (size_t i = 0; i < children.size(); ++i) {
            // Asked again after the siblings have been, to show that the order of asking within a
            // pass does not alter an answer.
            EXPECT_EQ(children[i]->worldVersion(pass), seen[i]);
            EXPECT_EQ(children[i]->worldVersion(), seen[i]);  // the same answer as a plain ask
        }
        // Changed between passes: every child sees it in the next pass, through the shared parent.
        parent.SetLocalPosition(parent.localPosition() + glm::vec3(1.0f, 0, 0));
        // Each round starts two passes, one before and one after the move. Three rounds show that
        // nothing kept from an earlier pass leaks into a later one.
        const uint64_t next = Transform::BeginVersionPass();
        for (size_t i = 0; i < children.size(); ++i)
            EXPECT_NE(children[i]->worldVersion(next), seen[i]);
    }
}

TEST_F(TransformVersionTest, NoTwoTransformsShareAVersionNotEvenANewOneInAFreedOnesPlace) {
    std::set<uint64_t> versions;
    for (int round = 0; round < 20; ++round) {
        GameObject& g = world.Create("short-lived");
        const uint64_t v = g.transform().worldVersion();
        // insert reports false for a number already in the set, so one repeat in the 20 rounds
        // fails the test.
        EXPECT_TRUE(versions.insert(v).second);
        // Frees the object at once, so the next round may get the same memory. A version built
        // from the address, or counted from the same start in each object, would then repeat.
        DestroyImmediate(g);
    }
    // And a child that moves to a new parent in the old one's place sees a new version.
    GameObject& a = world.Create("a");
    Transform& child = world.Create("child").transform();
    child.SetParent(&a.transform());
    const uint64_t under = child.worldVersion();
    // Let go before the old parent is destroyed. The child is not asked for its version until it
    // hangs under the new parent, so no reading in between can reveal the change.
    child.SetParent(nullptr, false);
    DestroyImmediate(a);
    GameObject& b = world.Create("b");
    // Gives the new parent another pose, so the child's world position really differs even if b
    // lies where a was.
    b.transform().SetLocalPosition({0, 9, 0});
    child.SetParent(&b.transform(), false);
    EXPECT_NE(child.worldVersion(), under);
}

}  // namespace
}  // namespace engine
