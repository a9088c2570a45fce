/*
 * Loads one scene from a scratch content folder and clones parts of it, checking what a copy takes
 * over, where its references point and where it is placed. The scene holds a Rig with two children
 * and a separate Outside object, so references run inside the copied tree, out of it and back into
 * it. The fixture does the loading and keeps pointers to both top objects; each test then calls
 * Instantiate on an object or on one of its components and compares the copy with the original.
 */
#include "platform/content/instantiate.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/base/errors.h"
#include "platform/base/log.h"
#include "platform/content/scene_loader.h"
#include "tests/platform/content/test_components.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/test_world.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

// Every field type set away from its default; references inside Rig, to Outside and none.
const char* const kRigScene = R"({"objects": [
    {"name": "Rig", "tag": "Machine", "layer": 3, "static": true,
     "components": [{"type": "Gadget", "fields": {
        "shiny": true, "count": 2.0, "speed": -1.5, "label": "rig", "size": [2, 3], "offset": [1, 2, 3],
        "colour": [0.1, 0.2, 0.3, 0.4], "tilt": [0, 90, 0], "axis": "Z", "spin": {"max": 4},
        "picture": "pictures/lather.png", "steps": [1, 2, 3], "flags": [true, false, true], "axes": ["X", "Z"],
        "spins": [{"min": -1}, {"min": 1, "max": 2}],
        "partner": "Rig/Arm", "anchor": "Outside", "piece": {"object": "Rig/Arm", "component": "HeavyPiece"},
        "pieces": ["Rig/Arm", null, "Outside"]}}],
     "children": [
        {"name": "Arm", "active": false, "transform": {"position": [0, 1, 0], "rotation": [0, 0, 45], "scale": [2, 2, 2]},
         "components": [{"type": "HeavyPiece", "enabled": false, "fields": {"points": 9, "weight": 0.5, "owner": "Rig"}}]},
        {"name": "Leg"}]},
    {"name": "Outside", "components": [{"type": "Piece", "fields": {"owner": "Rig"}}]}
]})";

class InstantiateTest : public ::testing::Test {
  protected:
    // Component types are registered before the load that names them, and the picture is on disk
    // before the scene that refers to it. The objects come back in the order of the scene's array,
    // so 0 is Rig and 1 is Outside.
    InstantiateTest() {
        RegisterTestComponents();
        content.Write("pictures/lather.png", "not really a picture");
        content.Write("scenes/rig.json", kRigScene);
        const LoadResult loaded = LoadSceneFile("scenes/rig.json");
        EXPECT_TRUE(loaded.ok()) << loaded.error;
        rig = loaded.objects.at(0).Get();
        outside = loaded.objects.at(1).Get();
        // The load itself woke components and logged them; clearing here leaves just the entries a
        // clone adds.
        AwakeLog().clear();
    }

    // The index follows the scene's "children" array: under Rig, 0 is Arm and 1 is Leg.
    static GameObject& Child(GameObject& parent, int index) {
        return *parent.transform().GetChild(index)->gameObject();
    }

    // Members are destroyed in reverse order, so the world goes before the folder its content came
    // from. The two pointers below own nothing and are valid while the world keeps the objects.
    ContentFolder content;
    TestWorld world;
    GameObject* rig = nullptr;
    GameObject* outside = nullptr;
};

// Compares plain values and leaves out partner, anchor, piece and pieces, because a clone's
// references may rightly differ from the original's. A value field added to Gadget has to be added
// here by hand.
void ExpectSameValues(const Gadget& a, const Gadget& b) {
    EXPECT_EQ(a.enabled(), b.enabled());
    EXPECT_EQ(a.shiny, b.shiny);
    EXPECT_EQ(a.count, b.count);
    EXPECT_EQ(a.speed, b.speed);
    EXPECT_EQ(a.label, b.label);
    EXPECT_EQ(a.size, b.size);
    EXPECT_EQ(a.offset, b.offset);
    EXPECT_EQ(a.colour, b.colour);
    EXPECT_EQ(a.tilt, b.tilt);
    EXPECT_EQ(a.axis, b.axis);
    EXPECT_EQ(a.spin, b.spin);
    EXPECT_EQ(a.picture, b.picture);
    EXPECT_EQ(a.steps, b.steps);
    EXPECT_EQ(a.flags, b.flags);
    EXPECT_EQ(a.axes, b.axes);
    EXPECT_EQ(a.spins, b.spins);
}

TEST_F(InstantiateTest, ACloneCopiesEveryFieldAndPointsInnerReferencesAtTheCopies) {
    const Gadget& original = *rig->GetComponent<Gadget>();
    // What content gave, read through every codec.
    EXPECT_EQ(original.count, 2);
    EXPECT_EQ(original.size, glm::vec2(2, 3));
    // Content gives the tilt as Euler angles, [0, 90, 0], while the field holds a quaternion, so
    // the check is on the total angle turned.
    EXPECT_NEAR(glm::degrees(glm::angle(original.tilt)), 90.0f, 1e-3f);
    EXPECT_EQ(original.axis, Axis::Z);
    // The scene writes only "max" here, so min keeps its default of 0. In the same way {"min": -1}
    // below becomes {-1, 1}, with max left at its default of 1.
    EXPECT_EQ(original.spin, (Range{0, 4}));
    EXPECT_EQ(original.spins, (std::vector<Range>{{-1, 1}, {1, 2}}));
    EXPECT_EQ(original.flags, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(original.axes, (std::vector<Axis>{Axis::X, Axis::Z}));
    EXPECT_EQ(original.picture.Resolved(),
              std::filesystem::canonical(content.root() / "pictures/lather.png"));

    GameObject& holder = world.Create("Holder");
    GameObject& copy = Instantiate(*rig, &holder.transform());
    const Gadget& cloned = *copy.GetComponent<Gadget>();
    GameObject& arm = Child(copy, 0);
    const auto& heavy = *arm.GetComponent<HeavyPiece>();

    EXPECT_EQ(copy.name, "Rig");
    EXPECT_EQ(copy.tag, "Machine");
    EXPECT_EQ(copy.layer(), 3);
    EXPECT_TRUE(copy.isStatic);
    EXPECT_EQ(copy.transform().childCount(), 2);
    EXPECT_EQ(Child(copy, 1).name, "Leg");
    EXPECT_FALSE(arm.activeSelf());
    EXPECT_EQ(arm.transform().localScale(), glm::vec3(2));
    ExpectSameValues(original, cloned);
    // Inherited fields and the enabled flag come along.
    EXPECT_FALSE(heavy.enabled());
    EXPECT_EQ(heavy.points, 9);
    EXPECT_EQ(heavy.weight, 0.5f);

    // Inside the tree: the copies. Outside: the same targets. Unset stays unset.
    EXPECT_EQ(cloned.partner.Get(), &arm);
    EXPECT_EQ(cloned.piece.Get(), &heavy);
    EXPECT_EQ(heavy.owner.Get(), &cloned);
    EXPECT_EQ(cloned.anchor.Get(), &outside->transform());
    // Stops the test before the indexing below if the size is wrong. The null entry must keep its
    // place, or "Outside" would move from index 2 to 1.
    ASSERT_EQ(cloned.pieces.size(), 3u);
    EXPECT_EQ(cloned.pieces[0].Get(), &heavy);
    EXPECT_FALSE(cloned.pieces[1].IsSet());
    EXPECT_EQ(cloned.pieces[2].Get(), outside->GetComponent<Piece>());
    EXPECT_EQ(outside->GetComponent<Piece>()->owner.Get(), &original)
        << "the original's neighbours are untouched";

    // The copy woke with its copied values, as a load would.
    EXPECT_THAT(AwakeLog(), ElementsAre("Rig count=2 partner=Arm"));
}

TEST_F(InstantiateTest, AComponentCloneReturnsItsCopy) {
    HeavyPiece& original = *Child(*rig, 0).GetComponent<HeavyPiece>();
    // Cloning a component copies the whole object it sits on and returns the matching component of
    // the copy. Here that object is Arm alone, without its parent Rig.
    HeavyPiece& copy = Instantiate(original);
    EXPECT_NE(&copy, &original);
    EXPECT_EQ(copy.gameObject().name, "Arm");
    EXPECT_EQ(copy.points, 9);
    EXPECT_EQ(copy.owner.Get(), rig->GetComponent<Gadget>()) << "the owner lies outside the copied tree";

    Unlisted& unlisted = outside->AddComponent<Unlisted>();
    // Counted after the unregistered component was added, so an equal count after the throw means
    // that no partly built copy stays alive.
    const int liveBefore = Object::LiveCount();
    EXPECT_THROW(Instantiate(unlisted), InvalidOperationError);
    EXPECT_EQ(Object::LiveCount(), liveBefore);
}

TEST_F(InstantiateTest, UnregisteredComponentsAreLeftOutWithAnError) {
    // Here the unregistered component merely sits somewhere in the tree, so it is dropped and
    // logged. When it is itself the thing to clone, as in the test above, there would be nothing
    // to return and the call throws.
    Child(*rig, 1).AddComponent<Unlisted>();
    LogCapture log;
    GameObject& copy = Instantiate(*rig);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(
        log.Contains("Instantiate(Rig): the component Unlisted on \"Rig/Leg\" is not registered, so the "
                     "copy goes without it"));
    EXPECT_EQ(Child(copy, 1).GetComponent<Unlisted>(), nullptr);
    EXPECT_NE(copy.GetComponent<Gadget>(), nullptr);
}

// The last flag is the expected outcome, not an argument. It differs from worldPositionStays in
// the case without a parent, where the world pose is kept although false is passed.
struct PlacementCase {
    std::string label;
    bool withParent;
    bool worldPositionStays;
    bool keepsWorldPose;  // else keeps the local pose under the parent
};

TEST_F(InstantiateTest, TheCopyKeepsTheLocalOrTheWorldPose) {
    GameObject& arm = Child(*rig, 0);
    // Moving Rig sets Arm's two poses apart: (0, 1, 0) locally but (5, 1, 0) in the world. The
    // holder is shifted and turned as well, so keeping one pose under it changes the other and a
    // mix-up shows.
    rig->transform().SetLocalPosition({5, 0, 0});
    GameObject& holder = world.Create("Holder");
    holder.transform().SetLocalPosition({0, 0, 10});
    holder.transform().SetLocalEulerAngles({0, 90, 0});
    const std::vector<PlacementCase> cases = {
        {"no parent: a root where the original is", false, false, true},
        {"under a parent, local pose kept", true, false, false},
        {"under a parent, world pose kept", true, true, true},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.label);
        Transform* parent = c.withParent ? &holder.transform() : nullptr;
        Transform& copy = Instantiate(arm, parent, c.worldPositionStays).transform();
        EXPECT_EQ(copy.parent(), parent);
        if (c.withParent) {
            // Copies from earlier cases stay under the holder, so the newest is expected last:
            // index 0 in the second case, 1 in the third.
            EXPECT_EQ(copy.GetSiblingIndex(), holder.transform().childCount() - 1);
        }
        const Transform& source = arm.transform();
        const glm::vec3 expected = c.keepsWorldPose ? source.position() : source.localPosition();
        const glm::vec3 actual = c.keepsWorldPose ? copy.position() : copy.localPosition();
        EXPECT_NEAR(glm::distance(actual, expected), 0.0f, 1e-4f);
        const glm::quat expectedTurn = c.keepsWorldPose ? source.rotation() : source.localRotation();
        const glm::quat actualTurn = c.keepsWorldPose ? copy.rotation() : copy.localRotation();
        // A quaternion and its negative describe the same rotation, so the dot product may be near
        // 1 or -1; the absolute value accepts both.
        EXPECT_NEAR(std::abs(glm::dot(actualTurn, expectedTurn)), 1.0f, 1e-4f);
    }
}

}  // namespace
}  // namespace engine::testing
