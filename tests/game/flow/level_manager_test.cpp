/*
 * Drives the flow in which one gameplay scene builds its level from a list of templates. BuildGame
 * writes a start-up scene with the launcher and a gameplay scene with the manager and its
 * templates, and Launch runs them. Next advances through the manager, while BuiltLevel tells from
 * a marker child which template was used. Progress is checked through the stored level index, and
 * further tests cover a missing launcher, an empty list and a negative index.
 */
#include "game/flow/level_manager.h"

#include "game/flow/game_launcher.h"
#include "platform/base/log.h"
#include "platform/prefs/prefs.h"
#include "platform/time/time.h"
#include "tests/game/flow/flow_test_support.h"

namespace {

class LevelManagerTest : public flow_test::FlowFixture {
  protected:
    // Start-up scene with the launcher; the gameplay scene holds the manager and, under an
    // inactive holder, `count` templates each marked by a child "Marker<i>".
    void BuildGame(int count, bool withLauncher = true) {
        // Two JSON fragments grow side by side, the template objects and the paths that name them.
        // For a count of 2 the list becomes "Templates/L0","Templates/L1"; the comma goes before
        // each entry but the first, and a count of 0 leaves both arrays empty.
        std::string templates, list;
        for (int i = 0; i < count; ++i) {
            templates += std::string(i ? "," : "") + R"({"name": "L)" + std::to_string(i) +
                         R"(", "children": [{"name": "Marker)" + std::to_string(i) + R"("}]})";
            list += std::string(i ? "," : "") + R"("Templates/L)" + std::to_string(i) + R"(")";
        }
        const std::string gameplay =
            Scene(R"({"name": "Manager", "components": [{"type": "LevelManager", "fields": {"levelList": [)" +
                  list + R"(]}}]}, {"name": "Templates", "active": false, "children": [)" + templates + "]}");
        Build(
            {{"scenes/start.json",
              Scene(withLauncher ? R"({"name": "Launcher", "components": [{"type": "GameLauncher"}]})" : "")},
             {"scenes/gameplay.json", gameplay}});
    }

    // Which template the built level came from, or -1.
    int BuiltLevel() {
        // Looks just below the manager, where the built level hangs. The templates sit under a
        // root of their own and so are not mistaken for it.
        for (engine::GameObject* root : world.world().RootObjects()) {
            if (root->name != "Manager") continue;
            for (int c = 0; c < root->transform().childCount(); ++c) {
                engine::Transform* level = root->transform().GetChild(c);
                if (level->gameObject()->name != "Temp Level Prefab") continue;
                // The built level has a fixed name, so its first child tells the origin: "Marker2"
                // without its first six characters gives 2.
                const std::string marker = level->GetChild(0)->gameObject()->name;
                return std::stoi(marker.substr(6));
            }
        }
        return -1;
    }

    // Searched for on each call, so no pointer is kept across a scene load. It returns null when
    // no root has a manager, and Next does not check for that, so the gameplay scene must be
    // loaded first.
    LevelManager* Manager() {
        for (engine::GameObject* root : world.world().RootObjects())
            if (auto* m = root->GetComponent<LevelManager>()) return m;
        return nullptr;
    }

    void Next() {
        Manager()->LoadNewLevel();
        world.Step(2);
    }
};

TEST_F(LevelManagerTest, FirstLaunchBuildsTheFirstLevelAndSetsTheFrameRate) {
    BuildGame(3);
    Launch();
    EXPECT_EQ(ActiveIndex(), 1);
    EXPECT_EQ(BuiltLevel(), 0);
    EXPECT_EQ(engine::Time::targetFrameRate(), 60);
}

TEST_F(LevelManagerTest, LevelsComeInOrderThenRandomlyNeverTheFirst) {
    BuildGame(3);
    Launch();
    // With three templates, indices 0 to 2, the stored index climbs to 3, the size of the list.
    // The next advance leaves it there, and levels are then picked from templates 1 and 2.
    for (int expected = 1; expected <= 3; ++expected) {
        Next();
        EXPECT_EQ(engine::Prefs::GetInt("Level Idx Pref"), expected);
    }
    Next();
    EXPECT_EQ(engine::Prefs::GetInt("Level Idx Pref"), 3);
    // Twenty draws, each read before moving on, give a wrongly picked first template many chances
    // to show up.
    for (int i = 0; i < 20; ++i) {
        const int built = BuiltLevel();
        EXPECT_TRUE(built == 1 || built == 2) << built;
        Next();
    }
}

TEST_F(LevelManagerTest, RetryRebuildsTheSameLevel) {
    BuildGame(3);
    Launch();
    Next();
    Manager()->ReloadScene();
    world.Step(2);
    EXPECT_EQ(BuiltLevel(), 1);
    EXPECT_EQ(engine::Prefs::GetInt("Level Idx Pref"), 1);
}

TEST_F(LevelManagerTest, WithoutALauncherNothingIsBuiltOrAdvanced) {
    BuildGame(3, false);
    ASSERT_TRUE(engine::SceneManager::LoadScene(1));
    world.Step(2);
    EXPECT_EQ(BuiltLevel(), -1);
    // The manager is there even without the launcher, so this call does reach it, and the stored
    // index must still not move.
    Next();
    EXPECT_EQ(engine::Prefs::GetInt("Level Idx Pref", 0), 0);
}

TEST_F(LevelManagerTest, ANegativeStoredIndexMeansTheFirstLevel) {
    // Stored before the launch, because the level is chosen from it while the game starts.
    engine::Prefs::SetInt("Level Idx Pref", -4);
    BuildGame(3);
    Launch();
    EXPECT_EQ(BuiltLevel(), 0);
}

TEST_F(LevelManagerTest, AnEmptyListBuildsNothingAndSaysSo) {
    BuildGame(0);
    engine::LogCapture log;
    Launch();
    EXPECT_EQ(BuiltLevel(), -1);
    EXPECT_TRUE(log.Contains("levelList is empty"));
}

TEST_F(LevelManagerTest, ASecondLauncherRemovesItsOwnObject) {
    BuildGame(1);
    Launch();
    // Remembered so that the survivor can be identified. Counting launchers alone would also pass
    // if the newcomer had replaced the first one.
    GameLauncher* first = GameLauncher::instance.Get();
    ASSERT_NE(first, nullptr);
    engine::SceneManager::LoadScene(0);
    world.Step(3);
    EXPECT_EQ(GameLauncher::instance.Get(), first);
    int launchers = 0;
    for (engine::GameObject* root : world.world().RootObjects())
        if (root->GetComponent<GameLauncher>() != nullptr) ++launchers;
    EXPECT_EQ(launchers, 1);
    EXPECT_TRUE(GameLauncher::isLoaded());
    EXPECT_FALSE(GameLauncher::notLoaded());
}

}  // namespace
