/*
 * Checks when a tool attached to a path rebuilds itself. A counting subclass records each
 * PathUpdated call, and the tests trigger path changes, toggle the tool or destroy the path and
 * watch the count. The first build needs a world step, while later ones happen inside the trigger.
 */
#include "platform/paths/path_scene_tool.h"

#include <gtest/gtest.h>

#include "tests/support/test_world.h"

namespace {

class CountingTool : public engine::PathSceneTool {
  public:
    int builds = 0;
    void PathUpdated() override { ++builds; }
};

class PathSceneToolTest : public ::testing::Test {
  protected:
    engine::TestWorld world;
    engine::PathCreator& creator = world.Create("Path").AddComponent<engine::PathCreator>();
    CountingTool& Tool(bool autoUpdate) {
        engine::GameObject& go = world.Create("Tool");
        // Kept inactive until the path and the update mode are set, so the tool already has both
        // when it is activated.
        go.SetActive(false);
        CountingTool& tool = go.AddComponent<CountingTool>();
        tool.pathCreator = &creator;
        tool.autoUpdate = autoUpdate;
        go.SetActive(true);
        return tool;
    }
};

TEST_F(PathSceneToolTest, BuildsWhenItStartsAndOnEveryPathChangeWhileEnabled) {
    CountingTool& tool = Tool(true);
    world.Step();
    EXPECT_EQ(tool.builds, 1);
    creator.TriggerPathUpdate();
    EXPECT_EQ(tool.builds, 2);
    tool.SetEnabled(false);
    creator.TriggerPathUpdate();
    EXPECT_EQ(tool.builds, 2);
    tool.SetEnabled(true);
    creator.TriggerPathUpdate();
    // One more than before: the trigger builds, while enabling the tool again does not build by
    // itself.
    EXPECT_EQ(tool.builds, 3);
}

TEST_F(PathSceneToolTest, WithoutAutomaticUpdatesOnlyTriggerUpdateBuilds) {
    CountingTool& tool = Tool(false);
    world.Step();
    creator.TriggerPathUpdate();
    EXPECT_EQ(tool.builds, 0);
    tool.TriggerUpdate();
    EXPECT_EQ(tool.builds, 1);
}

TEST_F(PathSceneToolTest, AToolOutlivingItsPathIsLeftAlone) {
    CountingTool& tool = Tool(true);
    world.Step();
    // The fixture's creator reference is dead after this line and must not be used again in the
    // test.
    engine::DestroyImmediate(creator.gameObject());
    tool.SetEnabled(false);  // stops listening to a path that is gone
    tool.SetEnabled(true);
    EXPECT_EQ(tool.builds, 1);
}

}  // namespace
