/*
 * Plays through build lists of small scenes and checks which level comes next. BuildLevels writes
 * a start-up scene holding the loader and then the level scenes, Launch loads the first of these
 * files, and Next asks for a new level and steps a frame. Tests read the active build index and
 * the loader's level number, which part ways once the levels repeat.
 */
#include "game/flow/level_loader.h"

#include <set>

#include "platform/base/log.h"
#include "platform/prefs/prefs.h"
#include "tests/game/flow/flow_test_support.h"

namespace {

class LevelLoaderTest : public flow_test::FlowFixture {
  protected:
    // Start-up scene with the loader, then `levels` level scenes.
    void BuildLevels(int levels) {
        // The start-up scene takes build index 0, so level i has build index i and the tests can
        // compare the two directly.
        std::vector<std::pair<std::string, std::string>> scenes = {
            {"scenes/start.json", Scene(R"({"name": "Loader", "components": [{"type": "LevelLoader"}]})")}};
        for (int i = 1; i <= levels; ++i)
            scenes.push_back({"scenes/level_" + std::to_string(i) + ".json",
                              Scene(R"({"name": "Level )" + std::to_string(i) + R"("})")});
        Build(scenes);
    }
    void Next() {
        LevelLoader::LoadNewLevel();
        world.Step();
    }
};

TEST_F(LevelLoaderTest, FirstLaunchLoadsTheFirstLevelAndKeepsTheLoader) {
    BuildLevels(5);
    Launch();
    EXPECT_EQ(ActiveIndex(), 1);
    EXPECT_EQ(LevelLoader::level(), 1);
    // The loader comes from the start-up scene, yet is still a root beside the level: it survives
    // the scene change.
    EXPECT_EQ(RootNames(), (std::vector<std::string>{"Loader", "Level 1"}));
}

TEST_F(LevelLoaderTest, LevelsComeInOrderThenOncePerCycleAtRandom) {
    BuildLevels(5);
    Launch();
    for (int expected = 2; expected <= 5; ++expected) {
        Next();
        EXPECT_EQ(ActiveIndex(), expected);
    }
    // Five draws that fill a set of five cannot contain a repeat, so each cycle shows each level
    // once, in whatever order.
    for (int cycle = 0; cycle < 3; ++cycle) {
        std::set<int> seen;
        for (int i = 0; i < 5; ++i) {
            Next();
            seen.insert(ActiveIndex());
        }
        EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4, 5})) << "cycle " << cycle;
    }
    // One from the launch, four in order and 3 x 5 at random make 20, while the build index stays
    // within 1 to 5.
    EXPECT_EQ(LevelLoader::level(), 20);  // never capped
}

TEST_F(LevelLoaderTest, RetryReloadsWithoutProgress) {
    BuildLevels(3);
    Launch();
    Next();
    LevelLoader::ReloadLevel();
    world.Step();
    EXPECT_EQ(ActiveIndex(), 2);
    EXPECT_EQ(LevelLoader::level(), 2);
}

TEST_F(LevelLoaderTest, WithoutALoaderMovingOnOnlyReloads) {
    BuildLevels(3);
    // Going straight to index 2 skips the start-up scene, so no loader exists. The level number
    // then reads 1 although the second level is open.
    ASSERT_TRUE(engine::SceneManager::LoadScene(2));  // a level opened by itself
    world.Step();
    LevelLoader::LoadNewLevel();
    world.Step();
    EXPECT_EQ(ActiveIndex(), 2);
    EXPECT_EQ(LevelLoader::level(), 1);
}

TEST_F(LevelLoaderTest, ALoaderInAReloadedSceneRemovesItself) {
    BuildLevels(2);
    Launch();
    engine::SceneManager::LoadScene(0);  // the start-up scene again, with its own loader
    world.Step(2);
    int loaders = 0;
    for (engine::GameObject* root : world.world().RootObjects())
        if (root->GetComponent<LevelLoader>() != nullptr) ++loaders;
    EXPECT_EQ(loaders, 1);
}

TEST_F(LevelLoaderTest, ABuildWithoutLevelScenesLoadsNothingAndSaysSo) {
    BuildLevels(0);
    // Has to exist before Launch, since the message is logged while the flow starts.
    engine::LogCapture log;
    Launch();
    EXPECT_EQ(ActiveIndex(), 0);
    EXPECT_TRUE(log.Contains("the build has no level scenes"));
}

}  // namespace
