// Transform's change marks: what a listener hears of, when, and what it is spared. The physics layer
// looks only at what it hears of, so a change that goes unheard is a collider or body left behind.
#include "platform/scene/transform.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/scene/game_object.h"
#include "tests/support/test_world.h"

namespace engine {
namespace {

// Counts what it hears of.
class Ear final : public TransformListener {
  public:
    void OnTransformChanged() override { ++heard; }
    // One per call, not per change, so several changes joined into one delivery count as 1.
    int heard = 0;
};

// A listened transform `t` under `parent` under `root`, with a sibling and a child of its own.
struct Family {
    Transform* root;
    Transform* parent;
    Transform* t;
    Transform* sibling;
    Transform* child;
};

class TransformTest : public ::testing::Test {
  protected:
    // Building the family makes changes of its own. They are still waiting on return, so a test
    // must deliver them before it counts anything.
    Family MakeFamily() {
        Family f{};
        f.root = &world.Create("root").transform();
        f.parent = &world.Create("parent").transform();
        f.parent->SetParent(f.root);
        f.t = &world.Create("t").transform();
        f.t->SetParent(f.parent);
        // A position away from the origin, so that writing zeros or {1, 2, 4} later is a real
        // change.
        f.t->SetLocalPosition({1, 2, 3});
        f.sibling = &world.Create("sibling").transform();
        f.sibling->SetParent(f.parent);
        f.child = &world.Create("child").transform();
        f.child->SetParent(f.t);
        return f;
    }
    // What `ear` hears at the next delivery, from nothing heard before.
    int HeardAfter(Ear& ear, const std::function<void()>& change) {
        Transform::DeliverChanges();
        // Reset after the first delivery and not before it, or changes left from building the
        // scene would be counted as the tested one.
        ear.heard = 0;
        change();
        Transform::DeliverChanges();
        return ear.heard;
    }

    TestWorld world;
};

TEST_F(TransformTest, AListenerHearsOfEveryChangeAtOrAboveItsTransformAndOfNothingElse) {
    struct Case {
        const char* name;
        std::function<void(Family&)> change;
        bool heard;
    };
    // Each change runs on a fresh family with a listener on t. Changes at t or above it must be
    // heard, while those beside or below it must not.
    const std::vector<Case> cases = {
        {"its position",
         [](Family& f) {
             // Only z differs from the starting {1, 2, 3}; one component is enough to count as a
             // change.
             f.t->SetLocalPosition({1, 2, 4});
         },
         true},
        {"its rotation",
         [](Family& f) {
             f.t->Rotate({0, 10, 0});
         },
         true},
        {"its scale",
         [](Family& f) {
             f.t->SetLocalScale({2, 2, 2});
         },
         true},
        {"its world position",
         [](Family& f) {
             f.t->SetPosition({9, 9, 9});
         },
         true},
        {"0 for -0 up the chain",
         [](Family& f) {
             // Under == the values -0.0f and 0.0f are equal, so a setter that skipped writes by
             // that comparison would stay silent here.
             f.root->SetLocalPosition({-0.0f, 0, 0});
         },
         true},
        {"its parent's position",
         [](Family& f) {
             // The local values of t do not change, but its place in the world does, so the mark
             // has to travel down to it.
             f.parent->SetLocalPosition({0, 1, 0});
         },
         true},
        {"the root's rotation",
         [](Family& f) {
             f.root->SetEulerAngles({0, 0, 90});
         },
         true},
        {"the root's scale",
         [](Family& f) {
             f.root->SetLocalScale({1, 3, 1});
         },
         true},
        {"a new parent", [](Family& f) { f.t->SetParent(f.root); }, true},
        {"no parent", [](Family& f) { f.t->SetParent(nullptr, false); }, true},
        {"the parent's new parent", [](Family& f) { f.parent->SetParent(nullptr); }, true},
        {"its object's layer", [](Family& f) { f.t->gameObject()->SetLayer(5); }, true},
        {"marked changed", [](Family& f) { f.t->MarkChanged(); }, true},
        {"the same values written",
         [](Family& f) {
             // Five writes on three levels, each giving back the value already there. A single
             // setter that marked without comparing would make the case fail.
             f.t->SetLocalPosition(f.t->localPosition());
             f.parent->SetLocalRotation(f.parent->localRotation());
             f.root->SetLocalScale(f.root->localScale());
             f.t->gameObject()->SetLayer(f.t->gameObject()->layer());
             f.t->SetParent(f.parent);
         },
         false},
        {"its sibling moved",
         [](Family& f) {
             f.sibling->SetLocalPosition({5, 5, 5});
         },
         false},
        {"its child moved",
         [](Family& f) {
             // Marks travel down and never up: a moved child leaves its parent's place in the
             // world as it was.
             f.child->SetLocalPosition({5, 5, 5});
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The family lives in the world, so it has to be built again after each restart.
        world.Restart();
        Family f = MakeFamily();
        Ear ear;
        f.t->AddListener(ear);
        // The expected count is exactly 1 for a heard change, so telling the listener twice would
        // fail as well.
        EXPECT_EQ(HeardAfter(ear, [&] { c.change(f); }), c.heard ? 1 : 0);
        // The ear dies at the end of this round while the transform lives on until the next
        // restart, so it must leave the listener list first.
        f.t->RemoveListener(ear);
    }
}

TEST_F(TransformTest, ChangesAreHeardOnceAtTheNextDeliveryAndNotAgain) {
    Family f = MakeFamily();
    Ear ear, childEar;
    f.t->AddListener(ear);
    f.child->AddListener(childEar);
    Transform::DeliverChanges();
    ear.heard = childEar.heard = 0;
    // Every pass writes a new value, so five real changes wait here for a single delivery.
    for (int i = 0; i < 5; ++i)
        f.t->SetLocalPosition({0, 0, static_cast<float>(i)});
    EXPECT_EQ(ear.heard, 0);  // nothing is told inside a setter
    Transform::DeliverChanges();
    EXPECT_EQ(ear.heard, 1);
    // The child was not written to; it hears because its parent moved, and also once for all five
    // writes.
    EXPECT_EQ(childEar.heard, 1);
    // Nothing changed since the last delivery, so this one must find the earlier marks used up.
    Transform::DeliverChanges();
    EXPECT_EQ(ear.heard, 1);
    f.t->RemoveListener(ear);
    f.child->RemoveListener(childEar);
}

TEST_F(TransformTest, AListenerHearsFromTheAncestorsItHasNow) {
    Family f = MakeFamily();
    Transform& other = world.Create("other").transform();
    Ear ear;
    f.t->AddListener(ear);
    // The move to a new parent is itself a change, but the first delivery inside HeardAfter uses
    // it up. The 1 below therefore comes from moving the new parent.
    f.t->SetParent(&other);
    EXPECT_EQ(HeardAfter(ear, [&] { other.SetLocalPosition({0, 3, 0}); }), 1);
    // The old parent and root still exist and still change, but they are no longer above t.
    EXPECT_EQ(HeardAfter(ear, [&] { f.parent->SetLocalPosition({0, 3, 0}); }), 0);
    EXPECT_EQ(HeardAfter(ear, [&] { f.root->SetLocalPosition({0, 3, 0}); }), 0);
    // Two listeners on one transform, one of them leaving.
    Ear second;
    f.t->AddListener(second);
    f.t->RemoveListener(ear);
    EXPECT_EQ(HeardAfter(ear, [&] { other.SetLocalPosition({0, 4, 0}); }), 0);
    // HeardAfter resets only the ear it is given, so this counts everything since second was
    // added: the one move and nothing for joining.
    EXPECT_EQ(second.heard, 1);
    f.t->RemoveListener(second);
    EXPECT_EQ(HeardAfter(second, [&] { other.SetLocalPosition({0, 5, 0}); }), 0);
}

TEST_F(TransformTest, AChangedTransformThatGoesBeforeTheDeliveryIsForgotten) {
    Family f = MakeFamily();
    Ear ear;
    f.child->AddListener(ear);
    Transform::DeliverChanges();
    // Both the child and its parent now wait for the delivery, and both are gone before it comes.
    f.child->SetLocalPosition({4, 4, 4});
    f.t->SetLocalPosition({4, 4, 4});
    // The ear leaves while its transform's change is still waiting, so that change must not reach
    // it afterwards.
    f.child->RemoveListener(ear);
    DestroyImmediate(*f.t->gameObject());  // both changed transforms go with it
    // Delivery has to have dropped the destroyed transforms from its waiting changes, or it would
    // touch freed objects here.
    Transform::DeliverChanges();
    EXPECT_EQ(ear.heard, 0);
}

TEST_F(TransformTest, AWriteForItsOwnListenersTellsOnlyTheOnesBelow) {
    Family f = MakeFamily();
    Ear own, below;
    f.t->AddListener(own);
    f.child->AddListener(below);
    Transform::DeliverChanges();
    own.heard = below.heard = 0;
    // Meant for a listener that writes the pose itself and would otherwise hear its own write
    // back. The child has moved in the world all the same, so its listener is still told. The
    // quaternion is built from Euler angles in radians.
    f.t->SetLocalPoseFromOwnListener({7, 7, 7}, glm::quat(glm::vec3(0, 1, 0)));
    Transform::DeliverChanges();
    EXPECT_EQ(own.heard, 0);
    EXPECT_EQ(below.heard, 1);
    // Sparing the listeners must not spare the write: the new position is really stored.
    EXPECT_EQ(f.t->localPosition(), glm::vec3(7, 7, 7));
    f.t->RemoveListener(own);
    f.child->RemoveListener(below);
}

// Poses feed the physics and every cut: the world matrix must come out exactly as the product of
// translate, rotate and scale, at every depth (as numbers: a zero may differ in sign).
TEST_F(TransformTest, TheWorldMatrixIsExactlyTranslateRotateScaleUpTheChain) {
    struct Pose {
        glm::vec3 position;
        glm::quat rotation;
        glm::vec3 scale;
    };
    // Each pose becomes the child of the one before it, so the last is checked under three
    // ancestors, among them a mirrored scale and a scale of zero on one axis.
    const std::vector<Pose> poses = {
        {{0, 0, 0}, glm::quat(1, 0, 0, 0), {1, 1, 1}},
        {{1.25f, -3.5f, 1e6f}, glm::quat(glm::vec3(0.3f, -1.2f, 2.9f)), {2, 0.5f, -1}},
        {{-0.0f, 7, 1e-7f}, glm::normalize(glm::quat(0.1f, 0.7f, -0.2f, 0.4f)), {0, 3, 1e-3f}},
        {{5, 5, -5}, glm::quat(glm::vec3(3.1f, 0, -0.7f)), {-2, -2, 4}},
    };
    Transform* parent = nullptr;
    glm::mat4 expected(1.0f);
    for (const Pose& pose : poses) {
        Transform& t = world.Create("t").transform();
        // The parent comes before the local values, so whatever SetParent does to the local pose
        // is overwritten before the comparison.
        if (parent) t.SetParent(parent);
        t.SetLocalPosition(pose.position);
        t.SetLocalRotation(pose.rotation);
        t.SetLocalScale(pose.scale);
        // Read from right to left: a point is scaled first, then rotated, then moved.
        const glm::mat4 local = glm::translate(glm::mat4(1.0f), pose.position) *
                                glm::mat4_cast(pose.rotation) * glm::scale(glm::mat4(1.0f), pose.scale);
        // The parent's product stands on the left. The grouping matters too, as rounding makes
        // float matrix products depend on the order of multiplication and the comparison below
        // allows no tolerance.
        expected = parent ? expected * local : local;
        const glm::mat4 got = t.localToWorldMatrix();
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r)
                EXPECT_EQ(got[c][r], expected[c][r]) << "column " << c << " row " << r;
        // The transform belongs to the world, so the pointer stays good after this pass ends.
        parent = &t;
    }
}

}  // namespace
}  // namespace engine
