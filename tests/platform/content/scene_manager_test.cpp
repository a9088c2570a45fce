/*
 * Drives the static SceneManager through a world's frames and checks which objects are loaded,
 * which survive and what is reported. The fixture writes a build list of two scenes; tests ask for
 * one by index or name and then step the world, because an accepted request takes effect at the
 * end of the frame. A request can fail when asked or later, while the scene is built, and the
 * return value and the objects left behind tell the two apart. The manager's state outlives a
 * test, so it is reset before and after.
 */
#include "platform/content/scene_manager.h"

#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/base/log.h"
#include "tests/platform/content/test_components.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/test_world.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::UnorderedElementsAre;

class SceneManagerTest : public ::testing::Test {
  protected:
    SceneManagerTest() {
        RegisterTestComponents();
        AwakeLog().clear();
        SceneManager::Reset();
        // The position in this list is the build index, so start is 0 and level is 1. The names
        // used for loading are the file names without folder and extension.
        content.Write("build.json", R"({"scenes": ["scenes/start.json", "scenes/level.json"]})");
        content.Write("scenes/start.json", R"({"objects": [{"name": "Launcher"}]})");
        content.Write(
            "scenes/level.json",
            R"({"objects": [{"name": "Track", "components": [{"type": "Gadget"}]}, {"name": "Knife"}]})");
    }
    // Listeners added by the tests hold references to local variables, so none may stay registered
    // once a test ends. This body runs before the members are destroyed, while the folder and
    // world still exist.
    ~SceneManagerTest() override { SceneManager::Reset(); }

    std::vector<std::string> RootNames() {
        std::vector<std::string> names;
        for (GameObject* g : world.world().RootObjects())
            names.push_back(g->name);
        return names;
    }

    ContentFolder content;
    TestWorld world;
};

// Goes through two loads in a row, by index and then by name, with one object marked to survive
// and one not.
TEST_F(SceneManagerTest, ScenesLoadByIndexOrNameAtTheEndOfTheFrameKeepingSurvivors) {
    EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 2);
    EXPECT_FALSE(SceneManager::activeScene().IsValid());
    std::vector<std::string> loaded;
    // Records how many components had woken when the listener ran. Track's Gadget must already be
    // counted, so the notice comes after Awake.
    SceneManager::AddSceneLoadedListener([&](const Scene& scene) {
        loaded.push_back(scene.name + "@" + std::to_string(scene.buildIndex) + " after " +
                         std::to_string(AwakeLog().size()) + " Awake");
    });
    DontDestroyOnLoad(world.Create("Keeper"));
    // Made by hand and not by a scene, yet it is removed by the load like a scene's own objects.
    world.Create("Litter");

    // True means just that the request was accepted; the swap happens in Step().
    ASSERT_TRUE(SceneManager::LoadScene(1));
    EXPECT_THAT(RootNames(), ElementsAre("Keeper", "Litter")) << "nothing changes before the frame ends";
    world.Step();
    EXPECT_THAT(RootNames(), ElementsAre("Keeper", "Track", "Knife"));
    EXPECT_EQ(SceneManager::activeScene().buildIndex, 1);
    EXPECT_EQ(SceneManager::activeScene().name, "level");
    EXPECT_EQ(SceneManager::activeScene().path, "scenes/level.json");

    ASSERT_TRUE(SceneManager::LoadScene("start"));
    world.Step();
    EXPECT_THAT(RootNames(), ElementsAre("Keeper", "Launcher"));
    EXPECT_EQ(SceneManager::activeScene().buildIndex, 0);
    // The second entry still says 1 because Launcher has no components and the log is not cleared
    // between the loads.
    EXPECT_THAT(loaded, ElementsAre("level@1 after 1 Awake", "start@0 after 1 Awake"));
}

struct RefusedCase {
    std::string label;
    std::function<bool()> load;
    std::string expected;
    bool sceneStays;  // refused when asked; else refused while building, leaving only survivors
};

// Uses a list of four scenes so that two faulty files can be reached: broken is not valid JSON and
// is refused when asked, while odd parses and fails only when its second object is built.
TEST_F(SceneManagerTest, WhatCannotBeLoadedIsRefusedWithAClearError) {
    content.Write("scenes/broken.json", R"({"objects": [)");
    content.Write("scenes/odd.json",
                  R"({"objects": [{"name": "Half"}, {"components": [{"type": "Nope"}]}]})");
    const std::vector<RefusedCase> cases = {
        {"past the end", [] { return SceneManager::LoadScene(4); },
         "SceneManager::LoadScene(4): no scene has that build index; the build list holds 4 scenes, 0 to 3",
         true},
        {"negative", [] { return SceneManager::LoadScene(-1); },
         "LoadScene(-1): no scene has that build index", true},
        {"unknown name", [] { return SceneManager::LoadScene("credits"); },
         "SceneManager::LoadScene(\"credits\"): no scene of that name is in the build list", true},
        {"malformed file", [] { return SceneManager::LoadScene("broken"); },
         "scenes/broken.json: malformed JSON", true},
        {"bad content", [] { return SceneManager::LoadScene(3); },
         "scenes/odd.json: /objects/1/components/0/type: unknown component type \"Nope\"", false},
    };
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.label);
        // Gives each case a new world, without the Keeper and scene objects of the one before.
        world.Restart();
        SceneManager::SetBuildList(
            {"scenes/start.json", "scenes/level.json", "scenes/broken.json", "scenes/odd.json"});
        int notified = 0;
        SceneManager::AddSceneLoadedListener([&](const Scene&) { ++notified; });
        // A good load first, so there is a scene to keep or lose and the listener has one notice
        // to count.
        ASSERT_TRUE(SceneManager::LoadScene(1));
        world.Step();
        DontDestroyOnLoad(world.Create("Keeper"));

        // Opened after the good load, so the single error counted below belongs to the refused
        // one.
        LogCapture log;
        // A scene that fails while being built was accepted first, so the call returns true in
        // that case and false in the others.
        EXPECT_EQ(c.load(), !c.sceneStays);
        world.Step();
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains(c.expected)) << (log.Lines().empty() ? "" : log.Lines().front().text);
        if (c.sceneStays) {
            EXPECT_THAT(RootNames(), UnorderedElementsAre("Track", "Knife", "Keeper"));
            EXPECT_EQ(SceneManager::activeScene().name, "level");
        } else {
            // The old scene is already gone by then, and Half, which precedes the faulty object in
            // the file, must not remain either.
            EXPECT_THAT(RootNames(), ElementsAre("Keeper"));
        }
        EXPECT_EQ(notified, 1) << "only the first, good load is announced";
        // The listener refers to `notified`, which ends with this pass of the loop.
        SceneManager::Reset();
    }
}

// One text for build.json, the number of scenes it must yield and the error it must log.
struct BuildListCase {
    std::string text;  // build.json; empty: no file
    int count;
    std::string error;  // empty: none
};

// One bad entry empties the whole list: a good first scene followed by a number gives a count of
// 0, not 1.
TEST_F(SceneManagerTest, TheBuildListIsReadFromContentAndRefusedWhole) {
    const std::vector<BuildListCase> cases = {
        {R"({"version": 1, "scenes": ["scenes/start.json", "scenes/level.json"]})", 2, ""},
        {R"({"scenes": []})", 0, ""},
        {"", 0, "build.json: no such file in the content folder"},
        {R"({"scenes": "scenes/start.json"})", 0, "build.json: /scenes: expected an array of scene files"},
        {R"({"scenes": ["scenes/start.json", 1]})", 0,
         "build.json: /scenes/1: expected the path of a scene file"},
        {R"({"scenes": ["../start.json"]})", 0,
         "build.json: /scenes/0: cannot use the scene \"../start.json\": a \"..\" step leads outside"},
        {R"({"scenes": ["scenes/start.json", "scenes/start.json"]})", 0,
         "build.json: /scenes/1: two scenes are named \"start\""},
        {R"({"levels": []})", 0, "build.json: /: expected a build list"},
        {R"({"version": 1e309, "scenes": []})", 0,
         "build.json: /version: expected a number a double can hold (at most about 1.8e308 either way), got "
         "1e309"},
    };
    for (const BuildListCase& c : cases) {
        SCOPED_TRACE(c.text);
        // Removes the file from the constructor or the previous case; removing a file that is not
        // there is no error.
        std::filesystem::remove(content.root() / "build.json");
        if (!c.text.empty()) content.Write("build.json", c.text);
        // Makes the manager forget the list it holds. The file is read again when the count is
        // asked for below, which is why the capture can be opened after this line.
        SceneManager::Reset();
        LogCapture log;
        EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), c.count);
        EXPECT_EQ(log.Count(LogLevel::Error), c.error.empty() ? 0 : 1);
        if (!c.error.empty()) {
            EXPECT_TRUE(log.Contains(c.error)) << (log.Lines().empty() ? "" : log.Lines().front().text);
        }
        // The count is one past the last index, and for an empty list it is index 0; both must
        // give an invalid scene.
        EXPECT_FALSE(SceneManager::GetSceneByBuildIndex(c.count).IsValid());
    }
}

}  // namespace
}  // namespace engine::testing
