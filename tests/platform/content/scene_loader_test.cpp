/*
 * Loads scenes and prefabs from small JSON files and checks the objects, field values, references
 * and wake order that result, or the wording with which a bad file is refused. The tests share a
 * fixture holding a content folder and a test world; most write files into the folder, load them
 * by relative path and inspect the world. Test components report to AwakeLog() as they wake, which
 * shows both their order and the values they held by then. The refusal tests are tables run
 * through one helper that compares the world before and after the load, so it must start out
 * empty.
 */
#include "platform/content/scene_loader.h"

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/base/log.h"
#include "platform/content/content_root.h"
#include "tests/platform/content/test_components.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/test_world.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Content kept with the test data, at a path the build passes in as a macro. It serves the one
// test that loads a stored scene instead of writing its own.
std::filesystem::path DataContent() {
    return std::filesystem::path(SUDSY_TEST_DATA_DIR) / "content";
}

// A scene of one object "Rig" with a Gadget whose fields are `fields`, beside an object "Arm".
std::string GadgetScene(const std::string& fields) {
    // The text of `fields` is pasted in unquoted, so it must be a complete JSON value, though not
    // necessarily an object: the case "[1]" uses this to put an array there. Rig has a Gadget but
    // no Piece and Arm a Piece but no Gadget, so a reference to either can be made to miss its
    // component.
    return R"({"objects": [
        {"name": "Rig", "components": [{"type": "Gadget", "fields": )" +
           fields + R"(}]},
        {"name": "Arm", "components": [{"type": "Piece"}]}
    ]})";
}

// GoogleTest builds a new fixture for each test, so no test sees another's folder or world. What
// the components log is shared beyond the fixture and is cleared by hand.
class SceneLoaderTest : public ::testing::Test {
  protected:
    SceneLoaderTest() {
        // The component types must be registered before a load, since scene files name them by
        // strings such as "Gadget". This runs again for each test in the process, so registering
        // has to bear repetition.
        RegisterTestComponents();
        // Entries left by an earlier test would break the exact comparisons of the log.
        AwakeLog().clear();
    }

    // Finds a top-level object by name; children are not searched, and of two roots with the same
    // name the first is returned. A missing name throws, which GoogleTest reports as a failure of
    // that test, so callers can use the reference without a null check.
    GameObject& Root(const std::string& name) {
        for (GameObject* g : world.world().RootObjects())
            if (g->name == name) return *g;
        throw std::runtime_error("no root object " + name);
    }

    // Loads `path` and expects it refused with every fragment in the one error it logs,
    // leaving no object behind and having woken nothing.
    void ExpectRefused(const std::string& label, const std::function<LoadResult()>& load,
                       const std::vector<std::string>& fragments) {
        // Adds the case's label to any failure below, since these checks are shared by whole
        // tables of cases.
        SCOPED_TRACE(label);
        // Taken before the load and compared after it, so an object that was built and then left
        // alive outside the world's roots is noticed too.
        const int liveBefore = Object::LiveCount();
        // Capture starts just before the load, which keeps errors logged earlier out of the count
        // of one.
        LogCapture log;
        // The load is passed in as a function so that it runs here, between the two counts and
        // under the capture, and not while the caller is still building the arguments.
        const LoadResult result = load();
        EXPECT_FALSE(result.ok());
        EXPECT_TRUE(result.objects.empty());
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        // Fragments are matched as substrings, so a case can give just the telling part of a long
        // message.
        for (const std::string& fragment : fragments)
            EXPECT_THAT(result.error, HasSubstr(fragment));
        // The caller and the log must be given the same text.
        EXPECT_TRUE(log.Contains(result.error));
        EXPECT_EQ(Object::LiveCount(), liveBefore);
        // This looks at the whole world, not just at what the load added, so a test that already
        // holds root objects cannot use this helper. The same goes for AwakeLog() on the next
        // line.
        EXPECT_TRUE(world.world().RootObjects().empty());
        EXPECT_TRUE(AwakeLog().empty());
    }

    // Declared before the world, so it is built first and destroyed last: the folder is there for
    // as long as the world is.
    ContentFolder content;
    TestWorld world;
};

// Loads a stored scene and follows its two roots, a plain object and a prefab instance, down to
// their children, fields and references in both directions.
TEST_F(SceneLoaderTest, TheDocumentedExampleLoadsWithItsPrefabOverridesAndReferences) {
    // Points the loader away from the fixture's scratch folder, so the relative path below is
    // looked up in the stored test data.
    ContentRoot::Set(DataContent());
    const LoadResult result = LoadSceneFile("scenes/example.json");
    ASSERT_TRUE(result.ok()) << result.error;
    // An ASSERT, as the lines below reach into both objects and their children and would fail less
    // clearly if one were absent.
    ASSERT_EQ(result.objects.size(), 2u);

    GameObject& player = Root("Player");
    GameObject& knife = *player.transform().GetChild(0)->gameObject();
    auto& steering = *player.GetComponent<Gadget>();
    EXPECT_EQ(player.tag, "Player");
    EXPECT_EQ(knife.layer(), 8);
    EXPECT_FALSE(steering.enabled());
    EXPECT_EQ(steering.axis, Axis::Z);
    EXPECT_EQ(steering.count, 3) << "an omitted field keeps the constructor's value";
    // The reference was written as a path in the file and has to arrive as the very Transform of
    // the child, so the addresses are compared.
    EXPECT_EQ(steering.anchor.Get(), &knife.transform());
    // Angles are compared within 0.001 degrees, whereas the positions in this test must match
    // exactly.
    EXPECT_NEAR(knife.transform().localEulerAngles().x, 30.0f, 1e-3f);

    // The instance: the prefab's tree under the instance's name, pose and overrides.
    GameObject& soap = Root("Soap A");
    auto& block = *soap.GetComponent<Gadget>();
    GameObject& right = *soap.transform().GetChild(1)->gameObject();
    EXPECT_EQ(soap.tag, "Sliceable");
    EXPECT_EQ(soap.transform().localPosition(), glm::vec3(0, 0, 12));
    EXPECT_EQ(block.label, "soap");
    EXPECT_EQ(block.count, 5);
    // The two children carry different points, 2 on the second and 1 on the first, so mixing them
    // up or applying a value to both would show.
    EXPECT_EQ(right.GetComponent<Piece>()->points, 2);
    EXPECT_EQ(soap.transform().GetChild(0)->gameObject()->GetComponent<Piece>()->points, 1);
    // References inside the prefab resolve among its objects; the scene's through the instance.
    ASSERT_EQ(block.pieces.size(), 2u);
    EXPECT_EQ(block.pieces[1].Get(), right.GetComponent<Piece>());
    EXPECT_EQ(right.GetComponent<Piece>()->owner.Get(), &block);
    // A reference from the scene's own object to a component inside the instance, so it can be
    // resolved only once the instance's tree exists.
    EXPECT_EQ(steering.piece.Get(), right.GetComponent<Piece>());
    // Player's Gadget is disabled and still wakes: being disabled does not hold Awake back, as
    // being inactive does. The Pieces on the soap's children add no entries, so the list shows
    // Gadgets alone.
    EXPECT_THAT(AwakeLog(), ElementsAre("Player count=3 partner=none", "Soap A count=5 partner=none"));
}

// First refers to an object that comes later in the file and is inactive. Its entry must
// nevertheless read partner=Deep, which is possible only if references are filled in for the whole
// file before the first Awake runs.
TEST_F(SceneLoaderTest, ComponentsWakeWithAuthoredValuesOnceEverythingIsResolved) {
    content.Write("scenes/wake.json", R"({"objects": [
        {"name": "First", "components": [{"type": "Gadget", "fields": {"count": 1, "partner": "Second/Deep"}}],
         "children": [{"name": "Child", "components": [{"type": "Gadget", "fields": {"count": 2}}]}]},
        {"name": "Second", "children": [
            {"name": "Deep", "active": false, "components": [{"type": "Gadget", "fields": {"count": 3}}]}]},
        {"name": "Off", "active": false, "components": [{"type": "Gadget", "fields": {"count": 4}}]}
    ]})");
    const LoadResult result = LoadSceneFile("scenes/wake.json");
    ASSERT_TRUE(result.ok()) << result.error;
    // Top-level objects in file order, parents before children; nothing inactive wakes.
    EXPECT_THAT(AwakeLog(), ElementsAre("First count=1 partner=Deep", "Child count=2 partner=none"));
    // Inactive objects are still built and put in the world; they just have not woken.
    EXPECT_FALSE(Root("Off").activeSelf());
    // Activating the object wakes it within this call, with no frame stepped, and it wakes with
    // the 4 from the file and not the constructor's 3.
    Root("Off").SetActive(true);
    EXPECT_EQ(AwakeLog().back(), "Off count=4 partner=none");
}

// The reference "Arm/Hand" starts at the prefab's own root, although that root ends up below Body:
// paths in a prefab are read from the top of its file, not from the top of the world.
TEST_F(SceneLoaderTest, APrefabLoadsUnderItsParentWithItsLocalPose) {
    content.Write("prefabs/arm.json", R"({"root": {"name": "Arm", "transform": {"position": [1, 2, 3]},
        "components": [{"type": "Gadget", "fields": {"count": 8, "partner": "Arm/Hand"}}],
        "children": [{"name": "Hand"}]}})");
    // The parent sits away from the origin so that local and world positions differ and the two
    // checks below cannot pass for each other.
    GameObject& body = world.Create("Body");
    body.transform().SetLocalPosition({10, 0, 0});
    const LoadResult result = LoadPrefab("prefabs/arm.json", &body.transform());
    ASSERT_TRUE(result.ok()) << result.error;
    GameObject& arm = *result.root();
    EXPECT_EQ(arm.transform().parent(), &body.transform());
    EXPECT_EQ(arm.transform().localPosition(), glm::vec3(1, 2, 3));
    // Body has just a position, so the world position is the plain sum: 10 + 1 on x, then 2 and 3
    // unchanged.
    EXPECT_EQ(arm.transform().position(), glm::vec3(11, 2, 3));
    EXPECT_THAT(AwakeLog(), ElementsAre("Arm count=8 partner=Hand"));
}

// Two levels of prefabs are used: each of three blocks holds two inners, six in all. A's Left is
// the first inner to be built and A's Right is already a repeat, so repeats occur within one block
// as well as between blocks.
TEST_F(SceneLoaderTest, EveryInstanceOfAPrefabIsBuiltAlikeWithItsOwnOverridesAndReferences) {
    // The first instance of each file is read from its JSON, the later ones from what that build did:
    // each must come out whole, with its own overrides and references into its own tree.
    content.Write("prefabs/inner.json", R"({"root": {"name": "Inner", "tag": "Sliceable", "layer": 9,
        "static": true, "transform": {"rotation": [0, 90, 0], "scale": [2, 2, 2]},
        "components": [
            {"type": "Piece", "enabled": false,
             "fields": {"points": 4, "owner": {"object": "Inner", "component": "Gadget"}}},
            {"type": "Gadget", "fields": {"label": "inner"}}],
        "children": [{"name": "Off", "active": false}]}})");
    // Both instances are renamed, while the inner file still refers to its root as "Inner"; such
    // references must hold despite the new name. The override path "" means the instance's root
    // itself, so Right's points go from 4 to 6 here, inside the block prefab.
    content.Write("prefabs/block.json", R"({"root": {"name": "Block",
        "components": [{"type": "Gadget",
                        "fields": {"count": 2, "partner": "Block/Left", "pieces": ["Block/Left", "Block/Right"]}}],
        "children": [
            {"prefab": "prefabs/inner.json", "name": "Left"},
            {"prefab": "prefabs/inner.json", "name": "Right", "overrides": {"": {"Piece": {"points": 6}}}}]}})");
    // A's path "Left" is counted from below the instance's root and reaches into a nested
    // instance, taking its points from 4 to 9. C changes the block's own count from 2 to 7. B
    // overrides nothing and comes between them, so a value carried over from A would show in it.
    content.Write("scenes/s.json", R"({"objects": [
        {"prefab": "prefabs/block.json", "name": "A", "overrides": {"Left": {"Piece": {"points": 9}}}},
        {"prefab": "prefabs/block.json", "name": "B", "transform": {"position": [0, 0, 5]}},
        {"prefab": "prefabs/block.json", "name": "C", "overrides": {"": {"Gadget": {"count": 7}}}}
    ]})");
    const LoadResult result = LoadSceneFile("scenes/s.json");
    ASSERT_TRUE(result.ok()) << result.error;
    ASSERT_EQ(result.objects.size(), 3u);

    // Expected values per block. The count is 2 from the prefab except for C's 7, the left points
    // are 4 except for A's 9, and z is 0 except for B, which the scene places at 5.
    const struct {
        const char* name;
        int count, leftPoints;
        float z;
    } expected[] = {{"A", 2, 9, 0.0f}, {"B", 2, 4, 5.0f}, {"C", 7, 4, 0.0f}};
    for (const auto& e : expected) {
        SCOPED_TRACE(e.name);
        GameObject& block = Root(e.name);
        // Checked with ASSERT because both children are dereferenced just below.
        ASSERT_EQ(block.transform().childCount(), 2);
        EXPECT_EQ(block.transform().localPosition(), glm::vec3(0, 0, e.z));
        GameObject& left = *block.transform().GetChild(0)->gameObject();
        GameObject& right = *block.transform().GetChild(1)->gameObject();
        EXPECT_EQ(left.name, "Left");
        EXPECT_EQ(right.name, "Right");
        auto& gadget = *block.GetComponent<Gadget>();
        EXPECT_EQ(gadget.count, e.count);
        // The partner must be this block's own Left. A repeat build that kept the first block's
        // pointers would have the right names and values but fail here.
        EXPECT_EQ(gadget.partner.Get(), &left);
        ASSERT_EQ(gadget.pieces.size(), 2u);
        EXPECT_EQ(gadget.pieces[0].Get(), left.GetComponent<Piece>());
        EXPECT_EQ(gadget.pieces[1].Get(), right.GetComponent<Piece>());
        EXPECT_EQ(left.GetComponent<Piece>()->points, e.leftPoints);
        // The same 6 for all three blocks, since this override belongs to the block prefab and the
        // scene does not touch it.
        EXPECT_EQ(right.GetComponent<Piece>()->points, 6);
        // What the inner file says beyond points must reach both sides of each block: the disabled
        // Piece, the label, tag, layer, static flag, rotation, scale and the inactive child.
        for (GameObject* side : {&left, &right}) {
            auto& piece = *side->GetComponent<Piece>();
            EXPECT_FALSE(piece.enabled());
            // Piece is listed before the Gadget it names, so the reference points forward within
            // one object. Each side must find its own Gadget, not its sibling's.
            EXPECT_EQ(piece.owner.Get(), side->GetComponent<Gadget>());
            EXPECT_EQ(side->GetComponent<Gadget>()->label, "inner");
            EXPECT_EQ(side->tag, "Sliceable");
            EXPECT_EQ(side->layer(), 9);
            EXPECT_TRUE(side->isStatic);
            EXPECT_NEAR(side->transform().localEulerAngles().y, 90.0f, 1e-3f);
            EXPECT_EQ(side->transform().localScale(), glm::vec3(2, 2, 2));
            ASSERT_EQ(side->transform().childCount(), 1);
            EXPECT_FALSE(side->transform().GetChild(0)->gameObject()->activeSelf());
        }
    }
    // Blocks wake one after the other, and within each the root comes before Left and Right. The
    // inner file sets just a label on its Gadget, so those entries show the constructor's count of
    // 3.
    EXPECT_THAT(
        AwakeLog(),
        ElementsAre("A count=2 partner=Left", "Left count=3 partner=none", "Right count=3 partner=none",
                    "B count=2 partner=Left", "Left count=3 partner=none", "Right count=3 partner=none",
                    "C count=7 partner=Left", "Left count=3 partner=none", "Right count=3 partner=none"));
}

// Writes one prefab path four times and loads the scene after each: first content, identical
// content, changed content, then a wrong value. The scene file stays the same throughout.
TEST_F(SceneLoaderTest, APrefabChangedBetweenLoadsIsBuiltFromItsNewContent) {
    // What a load learnt of a prefab file serves later loads only while the file is unchanged.
    content.Write("scenes/s.json", R"({"objects": [{"prefab": "prefabs/p.json", "name": "A"},
                                                   {"prefab": "prefabs/p.json", "name": "B"}]})");
    // Replaces the prefab, empties the world, loads the scene and sums up each instance as
    // "children points", so "1 30" means one child and 30 points.
    const auto load = [&](const std::string& prefab) {
        content.Write("prefabs/p.json", prefab);
        // The previous call's objects must go first. Root() returns the first match, so with two
        // roots named A it could report the old one.
        for (GameObject* g : world.world().RootObjects())
            DestroyImmediate(*g);
        const LoadResult result = LoadSceneFile("scenes/s.json");
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns one.
        EXPECT_TRUE(result.ok()) << result.error;
        std::vector<std::string> seen;
        for (const char* name : {"A", "B"}) {
            const Transform& root = Root(name).transform();
            seen.push_back(std::to_string(root.childCount()) + " " +
                           std::to_string(Root(name).GetComponent<Piece>()->points));
        }
        return seen;
    };
    EXPECT_THAT(load(R"({"root": {"components": [{"type": "Piece", "fields": {"points": 2}}]}})"),
                ElementsAre("0 2", "0 2"));
    // The same text again must give the same result, whether or not anything learnt from the first
    // load is used.
    EXPECT_THAT(load(R"({"root": {"components": [{"type": "Piece", "fields": {"points": 2}}]}})"),
                ElementsAre("0 2", "0 2"));
    // Both the field value and the shape of the tree change, from no children to one, so neither
    // may come from the earlier loads.
    EXPECT_THAT(load(R"({"root": {"components": [{"type": "Piece", "fields": {"points": 30}}],
                                  "children": [{"name": "New"}]}})"),
                ElementsAre("1 30", "1 30"));
    // A prefab that has become wrong is refused in the same words as on its first load.
    content.Write("prefabs/p.json",
                  R"({"root": {"components": [{"type": "Piece", "fields": {"points": "many"}}]}})");
    for (GameObject* g : world.world().RootObjects())
        DestroyImmediate(*g);
    // Keeps the expected error inside this capture while the load is refused.
    LogCapture log;
    const LoadResult refused = LoadSceneFile("scenes/s.json");
    // The whole message is compared, not a fragment. It gives the place in the prefab file first
    // and then the instance that brought it in, which is the first of the two, /objects/0.
    EXPECT_EQ(refused.error,
              "prefabs/p.json: /root/components/0/fields/points: expected an integer, got a "
              "string (\"many\") (in the prefab instance at scenes/s.json: /objects/0)");
}

// One wrong value for the Gadget on Rig and the start or whole of the message it must cause. The
// text in `fields` also serves as the case's label in a failure.
struct FieldCase {
    std::string fields;  // the Gadget's "fields" object
    std::string expected;
};

// Covers a wrong type, a wrong length, an out-of-range number, a bad file path and a bad reference
// for the kinds of fields a Gadget has.
TEST_F(SceneLoaderTest, WrongFieldValuesAreRefusedAtTheirPointer) {
    // The Gadget is the first component of the first object, so its fields all share this pointer;
    // items in arrays and structs extend it, as in "spins/1/mid".
    const std::string at = "scenes/s.json: /objects/0/components/0/fields/";
    // The range cases sit just beyond what the field can hold: 3000000000 is above a 32-bit
    // integer's 2147483647, and 1e39 above a float's roughly 3.4e38, though both are valid JSON
    // numbers. References fail in distinct ways: the object is not found, the object lacks the
    // component, or the named component exists but is of the wrong type, as with Rig's Gadget for
    // a Piece field.
    const std::vector<FieldCase> cases = {
        {R"({"nosuch": 1})",
         at + "nosuch: Gadget has no field \"nosuch\"; its fields are: shiny, count, speed"},
        {R"({"shiny": 1})", at + "shiny: expected true or false, got the number 1"},
        {R"({"count": 1.5})", at + "count: expected an integer, got the number 1.5"},
        {R"({"count": "3"})", at + "count: expected an integer, got a string (\"3\")"},
        {R"({"count": 3000000000})", at + "count: the integer 3000000000 is out of range"},
        {R"({"speed": 1e39})", at + "speed: the number 1e+39 is out of range for a float"},
        {R"({"label": null})", at + "label: expected a string, got null"},
        {R"({"size": [1]})", at + "size: expected an array of 2 numbers, got an array of 1 item"},
        {R"({"offset": [1, "2", 3]})", at + "offset/1: expected a number, got a string (\"2\")"},
        {R"({"colour": [1, 1, 1]})", at + "colour: expected an array of 4 numbers, got an array of 3 items"},
        {R"({"tilt": [0, 0, 0, 1]})", at + "tilt: expected Euler angles in degrees, an array of 3 numbers"},
        {R"({"axis": "W"})", at + "axis: expected one of \"X\", \"Y\", \"Z\", got a string (\"W\")"},
        {R"({"axes": ["X", 1]})", at + "axes/1: expected one of \"X\", \"Y\", \"Z\", got the number 1"},
        {R"({"steps": {"0": 1}})", at + "steps: expected an array, each item an integer, got an object"},
        {R"({"flags": [true, 0]})", at + "flags/1: expected true or false"},
        {R"({"spin": 3})", at + "spin: expected an object of Range fields by name, got the number 3"},
        {R"({"spins": [{}, {"mid": 1}]})",
         at + "spins/1/mid: Range has no field \"mid\"; its fields are: min, max"},
        {R"({"picture": 3})", at + "picture: expected a path inside the content folder"},
        {R"({"picture": "../x.png"})",
         at + "picture: cannot use the file \"../x.png\": a \"..\" step leads outside"},
        {R"({"picture": "missing.png"})", at + "picture: cannot use the file \"missing.png\": no such file"},
        {R"({"partner": 5})", at + "partner: expected an object path such as \"Player/Knife\" or null"},
        {R"({"partner": {"object": "Arm", "component": "Piece"}})", at + "partner: expected an object path"},
        {R"({"piece": {"object": "Arm", "kind": "Piece"}})",
         at + "piece/kind: a reference takes \"object\" and \"component\", not \"kind\""},
        {R"({"piece": {"component": "Piece"}})", at + "piece: a reference needs \"object\""},
        {R"({"partner": "Nobody"})", at + "partner: the reference \"Nobody\" leads nowhere: no object named "
                                          "\"Nobody\" at the top of the file"},
        {R"({"anchor": "Arm/Hand"})", at +
                                          "anchor: the reference \"Arm/Hand\" leads nowhere: no object named "
                                          "\"Hand\" under \"Arm\""},
        {R"({"partner": "Arm//x"})", at + "partner: the reference \"Arm//x\" leads nowhere"},
        {R"({"piece": "Rig"})", at + "piece: the reference \"Rig\" does not fit: the object has no Piece"},
        {R"({"piece": {"object": "Arm", "component": "Gadget"}})",
         at + "piece: the reference \"Arm\" leads nowhere: that object has no Gadget"},
        {R"({"piece": {"object": "Rig", "component": "Gadget"}})",
         at + "piece: the reference \"Rig\" does not fit: the component it names is not a Piece"},
        {R"({"piece": {"object": "Arm", "component": "Nope"}})",
         at + "piece: unknown component type \"Nope\""},
        {R"({"pieces": ["Arm", "Rig"]})", at + "pieces/1: the reference \"Rig\" does not fit"},
        {"[1]", "scenes/s.json: /objects/0/components/0/fields: expected an object of Gadget fields by name"},
    };
    for (const FieldCase& c : cases) {
        // Overwrites the same file for each case. The world needs no clearing in between, as each
        // refusal is required to leave nothing behind.
        content.Write("scenes/s.json", GadgetScene(c.fields));
        ExpectRefused(c.fields, [] { return LoadSceneFile("scenes/s.json"); }, {c.expected});
    }
}

// A set of files, optional changes to the surroundings, and the fragments the refusal must
// contain.
struct FileCase {
    std::string label;
    // Paths relative to the content folder, with the text to write at each.
    std::map<std::string, std::string> files;
    std::vector<std::string> expected;  // fragments of the error
    // Runs after the files are written and before the load, to lower a limit or add what plain
    // files cannot express. Null means nothing to do.
    std::function<void(ContentFolder&)> setUp = nullptr;
    // Empty means the case loads scenes/s.json, so such a case has to supply that file or expect
    // it to fail.
    std::string prefab = "";  // loaded with LoadPrefab instead of scenes/s.json
};

// Faults here lie in the files as a whole: syntax, limits, unknown keys, components, prefab chains
// and overrides. Where a prefab is at fault, the message must also name the instances that led to
// it, innermost first.
TEST_F(SceneLoaderTest, BadFilesAreRefusedWithWhereAndWhyAndLeaveNothing) {
    // The limit is 64 levels. In the scene text the outer object is level 1 and takes 12 columns
    // with its key, so bracket n stands at column 12 + n on level n + 1. Level 65 is reached by
    // bracket 64, at column 76, as the message says.
    const std::string deep = std::string(65, '[') + std::string(65, ']');
    // A correct prefab of one object with a Piece, for cases whose fault lies elsewhere, such as
    // in the path, the nesting or the overrides.
    const std::string piece = R"({"root": {"name": "P", "components": [{"type": "Piece"}]}})";
    // The limits are traced by example. With 3 objects allowed, two instances of a root and one
    // child make 4, so the second instance's child is refused. With nesting of 2, b holding c is
    // fine directly in the scene but one level too deep inside a, even though b was already built
    // once. In "bad transform" the position is wrong as well, yet the unknown key is what gets
    // reported, so keys are checked before values.
    const std::vector<FileCase> cases = {
        {"malformed JSON",
         {{"scenes/s.json", "{\"objects\": [\n  {\"name\": }\n]}"}},
         {"scenes/s.json: malformed JSON: parse error at line 2, column 12"}},
        {"a number beyond the range of a double",
         {{"scenes/s.json", R"({"objects": [{"transform": {"position": [0, 1e309, 0]}}]})"}},
         {"scenes/s.json: /objects/0/transform/position/1: expected a number a double can hold",
          "(at most about 1.8e308 either way), got 1e309"}},
        {"a prefab holding a number beyond the range of a double",
         {{"scenes/s.json", R"({"objects": [{"prefab": "prefabs/p.json"}]})"},
          {"prefabs/p.json", R"({"root": {"name": "P", "layer": 1e400}})"}},
         {"prefabs/p.json: /root/layer: expected a number a double can hold",
          "(in the prefab instance at scenes/s.json: /objects/0)"}},
        {"nested too deep",
         {{"scenes/s.json", R"({"objects": )" + deep + "}"}},
         {"scenes/s.json: line 1, column 76: arrays and objects nest deeper than the limit of 64 levels"}},
        {"over the size limit",
         {{"scenes/s.json", R"({"objects": [{"name": "long enough to pass sixty-four bytes of text"}]})"}},
         {"scenes/s.json: the file is larger than the limit of 64 bytes"},
         [](ContentFolder&) { ContentRoot::Limits().maxFileBytes = 64; }},
        {"not a scene",
         {{"scenes/s.json", "[]"}},
         {"scenes/s.json: /: expected a scene: an object with \"objects\""}},
        {"another version",
         {{"scenes/s.json", R"({"version": 2, "objects": []})"}},
         {"/version: expected the format version 1, got the number 2"}},
        {"unknown top-level key",
         {{"scenes/s.json", R"({"objects": [], "lights": []})"}},
         {"/lights: unknown key \"lights\"; a scene takes: version, objects"}},
        {"unknown object key",
         {{"scenes/s.json", R"({"objects": [{"name": "A"}, {"chldren": []}]})"}},
         {"/objects/1/chldren: unknown key \"chldren\"; an object takes: name, tag, layer, active, static, "
          "transform, "
          "components, children"}},
        {"layer out of range",
         {{"scenes/s.json", R"({"objects": [{"layer": 32}]})"}},
         {"/objects/0/layer: expected a layer, an integer from 0 to 31, got the number 32"}},
        {"bad transform",
         {{"scenes/s.json", R"({"objects": [{"transform": {"position": [0, 0], "spin": 1}}]})"}},
         {"/objects/0/transform/spin: unknown key \"spin\"; a transform takes: position, rotation, scale"}},
        {"child not an object",
         {{"scenes/s.json", R"({"objects": [{"children": [{}, "B"]}]})"}},
         {"/objects/0/children/1: expected an object (or a prefab instance), got a string (\"B\")"}},
        {"unknown component type",
         {{"scenes/s.json", R"({"objects": [{"components": [{"type": "Nope"}]}]})"}},
         {"scenes/s.json: /objects/0/components/0/type: unknown component type \"Nope\""}},
        {"component without a type",
         {{"scenes/s.json", R"({"objects": [{"components": [{"fields": {}}]}]})"}},
         {"/objects/0/components/0: a component needs \"type\""}},
        {"enabled on a plain component",
         {{"scenes/s.json", R"({"objects": [{"components": [{"type": "Marker", "enabled": false}]}]})"}},
         {"/objects/0/components/0/enabled: Marker is not a Behaviour, so it has no \"enabled\""}},
        {"a constructor that throws",
         {{"scenes/s.json", R"({"objects": [{"components": [{"type": "Explosive"}]}]})"}},
         {"/objects/0/components/0: creating Explosive failed: the fuse was lit"}},
        {"ambiguous reference",
         {{"scenes/s.json",
           R"({"objects": [{"name": "Twin"}, {"name": "Twin"}, {"components": [{"type": "Gadget", "fields": {"partner": "Twin"}}]}]})"}},
         {"/objects/2/components/0/fields/partner: the reference \"Twin\" leads nowhere: 2 objects are named "
          "\"Twin\" at the top of the file; a path must name exactly one"}},
        {"a prefab's reference stays inside the prefab",
         {{"scenes/s.json", R"({"objects": [{"name": "Outside"}, {"prefab": "prefabs/p.json"}]})"},
          {"prefabs/p.json",
           R"({"root": {"name": "P", "components": [{"type": "Gadget", "fields": {"partner": "Outside"}}]}})"}},
         {"prefabs/p.json: /root/components/0/fields/partner: the reference \"Outside\" leads nowhere",
          "(in the prefab instance at scenes/s.json: /objects/1)"}},
        {"a mistake inside a nested prefab names every instance on the way",
         {{"scenes/s.json", R"({"objects": [{"prefab": "prefabs/outer.json"}]})"},
          {"prefabs/outer.json",
           R"({"root": {"name": "O", "children": [{"prefab": "prefabs/inner.json"}]}})"},
          {"prefabs/inner.json", R"({"root": {"layer": -1}})"}},
         {"prefabs/inner.json: /root/layer: expected a layer",
          "(in the prefab instance at prefabs/outer.json: /root/children/0) (in the prefab instance at "
          "scenes/s.json: /objects/0)"}},
        {"malformed prefab",
         {{"scenes/s.json", R"({"objects": [{"prefab": "prefabs/p.json"}]})"}, {"prefabs/p.json", "{"}},
         {"prefabs/p.json: malformed JSON", "(in the prefab instance at scenes/s.json: /objects/0)"}},
        {"missing prefab",
         {{"scenes/s.json", R"({"objects": [{"prefab": "prefabs/gone.json"}]})"}},
         {"scenes/s.json: /objects/0/prefab: cannot use the prefab \"prefabs/gone.json\": no such file"}},
        {"prefab outside the content folder",
         {{"scenes/s.json", R"({"objects": [{"prefab": "prefabs/../../outside/p.json"}]})"}},
         {"/objects/0/prefab: cannot use the prefab \"prefabs/../../outside/p.json\": a \"..\" step leads "
          "outside "
          "the content folder"}},
        {"absolute prefab path",
         {{"scenes/s.json", R"({"objects": [{"prefab": "/etc/hostname"}]})"}},
         {"/objects/0/prefab: cannot use the prefab \"/etc/hostname\": the path is absolute"}},
        {"prefab through a symbolic link out of the content folder",
         {{"scenes/s.json", R"({"objects": [{"prefab": "prefabs/link.json"}]})"}},
         {"/objects/0/prefab: cannot use the prefab \"prefabs/link.json\": the path leads outside the "
          "content "
          "folder through a symbolic link"},
         [piece](ContentFolder& c) {
             // The target is a valid prefab placed beside the content folder, so its location is
             // the sole reason to refuse it.
             const auto outside = c.scratch().Write("outside/p.json", piece);
             // The case's file list creates just the scenes folder, and making the link needs its
             // parent directory to exist.
             std::filesystem::create_directories(c.root() / "prefabs");
             std::filesystem::create_symlink(outside, c.root() / "prefabs/link.json");
         }},
        {"prefab cycle",
         {{"scenes/s.json", R"({"objects": [{"prefab": "prefabs/a.json"}]})"},
          {"prefabs/a.json", R"({"root": {"name": "A", "children": [{"prefab": "prefabs/b.json"}]}})"},
          {"prefabs/b.json", R"({"root": {"prefab": "prefabs/a.json"}})"}},
         {"prefabs/b.json: /root/prefab: prefab cycle: prefabs/a.json -> prefabs/b.json -> prefabs/a.json"}},
        {"prefab that is its own root",
         {{"prefabs/self.json", R"({"root": {"prefab": "prefabs/self.json"}})"}},
         {"prefabs/self.json: /root/prefab: prefab cycle: prefabs/self.json -> prefabs/self.json"},
         nullptr,
         "prefabs/self.json"},
        {"prefabs nested past the limit",
         {{"scenes/s.json", R"({"objects": [{"prefab": "prefabs/a.json"}]})"},
          {"prefabs/a.json", R"({"root": {"children": [{"prefab": "prefabs/b.json"}]}})"},
          {"prefabs/b.json", piece}},
         {"prefabs/a.json: /root/children/0/prefab: prefab instances nest deeper than the limit of 1"},
         [](ContentFolder&) { ContentRoot::Limits().maxPrefabNesting = 1; }},
        {"a prefab nested past the limit only where it is used again",
         {{"scenes/s.json", R"({"objects": [{"prefab": "prefabs/b.json"}, {"prefab": "prefabs/a.json"}]})"},
          {"prefabs/a.json", R"({"root": {"children": [{"prefab": "prefabs/b.json"}]}})"},
          {"prefabs/b.json", R"({"root": {"children": [{"prefab": "prefabs/c.json"}]}})"},
          {"prefabs/c.json", piece}},
         {"prefabs/b.json: /root/children/0/prefab: prefab instances nest deeper than the limit of 2 (in the "
          "prefab instance at prefabs/a.json: /root/children/0) (in the prefab instance at scenes/s.json: "
          "/objects/1)"},
         [](ContentFolder&) { ContentRoot::Limits().maxPrefabNesting = 2; }},
        {"a constructor that throws only in a later instance",
         {{"scenes/s.json",
           R"({"objects": [{"prefab": "prefabs/p.json"}, {"name": "Between"}, {"prefab": "prefabs/p.json"}]})"},
          {"prefabs/p.json", R"({"root": {"children": [{"components": [{"type": "Fuse"}]}]}})"}},
         {"prefabs/p.json: /root/children/0/components/0: creating Fuse failed: the fuse burnt out (in the "
          "prefab instance at scenes/s.json: /objects/2)"},
         [](ContentFolder&) { Fuse::allowed = 1; }},
        {"more objects than the limit",
         {{"scenes/s.json", R"({"objects": [{"prefab": "prefabs/p.json"}, {"prefab": "prefabs/p.json"}]})"},
          {"prefabs/p.json", R"({"root": {"children": [{}]}})"}},
         {"prefabs/p.json: /root/children/0: the load makes more than the limit of 3 objects (in the prefab "
          "instance at scenes/s.json: /objects/1)"},
         [](ContentFolder&) { ContentRoot::Limits().maxObjects = 3; }},
        {"instance with a key only plain objects take",
         {{"scenes/s.json", R"({"objects": [{"prefab": "prefabs/p.json", "components": []}]})"},
          {"prefabs/p.json", piece}},
         {"/objects/0/components: unknown key \"components\"; a prefab instance takes: prefab, name"}},
        {"override of a child that is not there",
         {{"scenes/s.json",
           R"({"objects": [{"prefab": "prefabs/p.json", "overrides": {"Lid": {"Piece": {}}}}]})"},
          {"prefabs/p.json", piece}},
         {"/objects/0/overrides/Lid: the override path leads nowhere: no object named \"Lid\" under the "
          "instance "
          "root"}},
        {"override of a component the object lacks",
         {{"scenes/s.json",
           R"({"objects": [{"prefab": "prefabs/p.json", "overrides": {"": {"Gadget": {}}}}]})"},
          {"prefabs/p.json", piece}},
         {"/objects/0/overrides//Gadget: the object \"P\" has no Gadget"}},
        {"override with a wrong value",
         {{"scenes/s.json",
           R"({"objects": [{"prefab": "prefabs/p.json", "overrides": {"": {"Piece": {"points": true}}}}]})"},
          {"prefabs/p.json", piece}},
         {"scenes/s.json: /objects/0/overrides//Piece/points: expected an integer, got true"}},
        {"scene file loaded as a prefab",
         {{"prefabs/s.json", R"({"objects": []})"}},
         {"prefabs/s.json: /: expected a prefab: an object with \"root\""},
         nullptr,
         "prefabs/s.json"},
    };
    for (const FileCase& c : cases) {
        // A new folder for each case keeps files from one case out of the next, where a leftover
        // prefab could hide a missing file.
        ContentFolder folder;
        folder.Write(c.files);
        // A limit lowered here must not last into the next case: under 64 bytes, longer files
        // further down would be refused for their size and not for the fault they are meant to
        // show.
        if (c.setUp) c.setUp(folder);
        const std::string prefab = c.prefab;
        // The lambda refers to locals, which is sound because the helper calls it before returning
        // and does not keep it.
        ExpectRefused(
            c.label, [&] { return prefab.empty() ? LoadSceneFile("scenes/s.json") : LoadPrefab(prefab); },
            c.expected);
    }
}

}  // namespace
}  // namespace engine::testing
