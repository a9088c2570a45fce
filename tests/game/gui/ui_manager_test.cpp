/*
 * Calls the manager's show methods and checks which backgrounds and panels are active, what the
 * observer logged and which panel is reported as current. The fixture's Active() gives one digit
 * per object, in the order black, white, start, in game, fail, win. The manager's totals, current
 * panel and instance are static, so some tests check how they change when a manager starts, is
 * replaced or is destroyed.
 */
#include "game/gui/ui_manager.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/game/gui/gui_test_support.h"

namespace {

using OrvikGUI::UIManager;

class UIManagerTest : public gui_test::PanelFixture {};

TEST_F(UIManagerTest, AFreshSceneShowsOnlyTheStartPanelWithTotalsCleared) {
    // Leftovers from an earlier run, so the zeros below prove that starting the manager clears
    // them.
    UIManager::totalScore = 120.0f;
    UIManager::totalStar = 3.0f;
    MakeManager();
    EXPECT_STREQ(UIManager::currentPanel(), "");
    world.Step();
    EXPECT_EQ(Active(), "001000");
    EXPECT_EQ(UIManager::totalScore, 0.0f);
    EXPECT_EQ(UIManager::totalStar, 0.0f);
    EXPECT_STREQ(UIManager::currentPanel(), "start");
}

TEST_F(UIManagerTest, EachShowSetsTheBackgroundsAndExactlyOnePanel) {
    struct Case {
        const char* name;
        void (UIManager::*show)();
        const char* active;  // black, white, start, in game, fail, win
    };
    const std::vector<Case> cases = {
        {"start", &UIManager::ShowStartPanel, "001000"},
        {"inGame", &UIManager::ShowInGamePanel, "000100"},
        {"win", &UIManager::ShowWinPanel, "010001"},
        {"fail", &UIManager::ShowFailPanel, "100010"},
    };
    UIManager& manager = MakeManager();
    world.Step();
    // Covers all 16 ordered pairs, including a panel followed by itself, so a result cannot depend
    // on what was shown before.
    for (const Case& from : cases)
        for (const Case& to : cases) {
            SCOPED_TRACE(std::string(from.name) + " then " + to.name);
            (manager.*from.show)();
            (manager.*to.show)();
            EXPECT_EQ(Active(), to.active);
            EXPECT_EQ(shown.back(), to.name);
            EXPECT_STREQ(UIManager::currentPanel(), to.name);
        }
}

TEST_F(UIManagerTest, APanelThatComesBackIsEnabledAgainAndOneAlreadyUpIsLeftAlone) {
    UIManager& manager = MakeManager();
    world.Step();
    // A baseline, because creating the panel already counts as an enable.
    const int once = Enables("Start Panel");
    manager.ShowStartPanel();
    EXPECT_EQ(Enables("Start Panel"), once);
    manager.ShowInGamePanel();
    manager.ShowStartPanel();
    EXPECT_EQ(Enables("Start Panel"), once + 1);
}

TEST_F(UIManagerTest, TheObserverHearsEveryShowAndTheCurrentPanelEndsWithTheManager) {
    UIManager& manager = MakeManager();
    world.Step();
    manager.ShowInGamePanel();
    // The panel is already up, yet the observer must hear this show too.
    manager.ShowInGamePanel();
    manager.ShowFailPanel();
    manager.ShowWinPanel();
    EXPECT_EQ(Shown(), "start inGame inGame fail win");
    engine::DestroyImmediate(manager.gameObject());
    EXPECT_STREQ(UIManager::currentPanel(), "");
}

TEST_F(UIManagerTest, ASecondManagerReplacesTheFirstAndThePanelsStay) {
    UIManager& first = MakeManager("First");
    // Kept because the first manager component is removed later while its object stays.
    engine::GameObject& firstObject = first.gameObject();
    world.Step();
    UIManager& second = MakeManager("Second");
    // The instance changes as soon as the second manager is made, whereas the first component's
    // removal is checked after a step.
    EXPECT_EQ(UIManager::instance.Get(), &second);
    world.Step();
    EXPECT_EQ(firstObject.GetComponent<UIManager>(), nullptr);
    EXPECT_STREQ(UIManager::currentPanel(), "start");  // shown by the second when it started
    second.ShowFailPanel();
    EXPECT_EQ(Active(), "100010");
}

TEST_F(UIManagerTest, ClearDataZeroesBothTotals) {
    UIManager& manager = MakeManager();
    UIManager::totalScore = 42.0f;
    UIManager::totalStar = 3.0f;
    // No step has run since the manager was made, so the zeros come from this call and not from
    // its start.
    manager.ClearData();
    EXPECT_EQ(UIManager::totalScore, 0.0f);
    EXPECT_EQ(UIManager::totalStar, 0.0f);
}

}  // namespace
