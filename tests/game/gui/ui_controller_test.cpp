/*
 * Drives the controller that turns run events, touches and button calls into panel changes or
 * level loads. The first fixture builds a manager and a controller by hand, dispatches events and
 * compares the log of shown panels with the expected order. Completion shows the win panel only
 * after half a second, so several tests act inside that wait. The second fixture writes small
 * scenes to a scratch folder and checks retry and next through the level loader.
 */
#include "game/gui/ui_controller.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/tween_ext.h"
#include "game/game_components.h"
#include "platform/content/scene_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_event_system.h"
#include "tests/game/gui/gui_test_support.h"
#include "tests/platform/ui/ui_test_support.h"
#include "tests/support/scratch_dir.h"

namespace {

using OrvikGUI::UIController;
using OrvikGUI::UIManager;

struct Events {
    LeanEvent start, fail, complete;
};
// The mapping most tests use; passing no events instead leaves the controller's own defaults in
// place.
const Events kRunEvents{LevelStart, LevelFail, LevelComplete};

class UIControllerTest : public gui_test::PanelFixture {
  protected:
    UIManager* manager = nullptr;

    // A manager and a controller as content makes them: settings in place before they wake.
    UIController& Make(bool listen, std::optional<Events> events = kRunEvents) {
        // The manager comes first, since the controller needs a reference to it before waking. The
        // controller's object is switched off while its fields are set and switched on afterwards,
        // and the step then lets both start, which is why each log begins with "start".
        manager = &MakeManager();
        engine::GameObject& go = world.Create("UI Controller");
        go.SetActive(false);
        auto& controller = go.AddComponent<UIController>();
        controller.mainManager = manager;
        controller.listenToLeanEvent = listen;
        if (events) {
            controller.levelStartEvent = events->start;
            controller.levelFailEvent = events->fail;
            controller.levelCompleteEvent = events->complete;
        }
        go.SetActive(true);
        world.Step();
        return controller;
    }
};

TEST_F(UIControllerTest, RunEventsSwitchThePanelsAndTheWinWaitsHalfASecond) {
    struct Case {
        const char* name;
        bool listen;
        std::optional<Events> events;    // none: left at their defaults
        std::vector<std::string> steps;  // an event's name, or "wait" and seconds
        const char* shown;               // what the observer heard; "|" where each wait ended
    };
    // The times add up across the waits. In the double completion the events come at 0 and 0.2 s,
    // so the wins come at 0.5 and 0.7 s; the waits end at 0.2, 0.6 and 0.8 s, which gives "start |
    // win | win |". With the defaults, a single event answers for start, fail and completion, and
    // the win still comes last because of its delay.
    const std::vector<Case> cases = {
        {"start", true, kRunEvents, {"LevelStart"}, "start inGame"},
        {"fail at once", true, kRunEvents, {"LevelStart", "LevelFail"}, "start inGame fail"},
        {"win half a second after completion",
         true,
         kRunEvents,
         {"LevelStart", "LevelComplete", "wait 0.45", "wait 0.1"},
         "start inGame | win |"},
        {"a fail during the wait is then replaced by the win",
         true,
         kRunEvents,
         {"LevelComplete", "wait 0.2", "LevelFail", "wait 0.4"},
         "start | fail win |"},
        {"completing twice shows the win twice",
         true,
         kRunEvents,
         {"LevelComplete", "wait 0.2", "LevelComplete", "wait 0.4", "wait 0.2"},
         "start | win | win |"},
        {"not listening",
         false,
         kRunEvents,
         {"LevelStart", "LevelFail", "LevelComplete", "wait 1"},
         "start |"},
        {"left at their defaults, one event runs the three in order",
         true,
         std::nullopt,
         {"CountDownStart", "wait 0.6"},
         "start inGame fail win |"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Begins each case with a fresh log and world, so a win still pending from the previous
        // case cannot leak in.
        Restart();
        UIController& controller = Make(c.listen, c.events);
        controller.hideStartPanelOnTouch = false;
        for (const std::string& step : c.steps) {
            // Tests for the prefix; the number starts after its five characters.
            if (step.rfind("wait ", 0) == 0) {
                world.StepSeconds(std::stod(step.substr(5)));
                // Written into the same log as the panel names, so the comparison shows on which
                // side of a wait a panel appeared.
                shown.push_back("|");
                continue;
            }
            // Finds the event by comparing the step with the names of values 0 to 9. A name
            // outside that range would dispatch nothing, so a new step must use an event below 10.
            for (int e = 0; e < 10; ++e)
                if (step == LeanEventName(e)) TweenExt::dispatch(nullptr, static_cast<LeanEvent>(e));
        }
        EXPECT_EQ(Shown(), c.shown);
    }
}

TEST_F(UIControllerTest, TheWinPanelIsEnabledOnceWhenShownTwice) {
    Make(true);
    TweenExt::dispatch(nullptr, LevelComplete);
    world.StepSeconds(0.2);
    TweenExt::dispatch(nullptr, LevelComplete);
    // Both delayed shows, due at 0.5 and 0.7 s, have run by 1.2 s. The second finds the panel
    // already up, so it must not enable it again.
    world.StepSeconds(1.0);
    EXPECT_EQ(Active(), "010001");
    EXPECT_EQ(Enables("Win Panel"), 1 + 1);  // once when made, once when shown
}

TEST_F(UIControllerTest, AControllerGoneDuringTheWaitShowsNoWin) {
    UIController& controller = Make(true);
    TweenExt::dispatch(nullptr, LevelComplete);
    world.StepSeconds(0.2);
    // Destroyed with 0.3 s of the wait left; the following second would reveal a delayed call that
    // outlived its controller.
    engine::Destroy(controller.gameObject());
    world.StepSeconds(1.0);
    EXPECT_EQ(Shown(), "start");
}

TEST_F(UIControllerTest, TheFirstTouchShowsTheInGamePanelOnce) {
    for (bool hideOnTouch : {true, false}) {
        SCOPED_TRACE(hideOnTouch);
        Restart();
        // Event listening is off, so a touch is the only thing here that can bring up the in-game
        // panel.
        UIController& controller = Make(false);
        controller.hideStartPanelOnTouch = hideOnTouch;
        world.Tap();
        world.Step();
        EXPECT_EQ(Shown(), hideOnTouch ? "start inGame" : "start");
        EXPECT_FALSE(controller.hideStartPanelOnTouch);

        // The flag is spent by now, so a later touch must leave the fail panel alone in both
        // rounds.
        manager->ShowFailPanel();
        world.Tap();
        world.Step();
        EXPECT_STREQ(UIManager::currentPanel(), "fail");
    }
}

TEST_F(UIControllerTest, APressOnAButtonOfTheStartPanelKeepsThePanel) {
    UIController& controller = Make(false);
    // A settings toggle on the start panel, on the canvas the panels hang from.
    constexpr glm::vec2 kToggle{300, 1790};
    engine::GameObject& canvas = world.Create("Canvas");
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::UiEventSystem>();
    engine::Image& pill = engine::MakeElement<engine::Image>("Sound", &canvas, kToggle, {440, 110});
    int clicks = 0;
    pill.gameObject().AddComponent<engine::Button>().onClick.AddListener([&] { ++clicks; });
    // Lets the canvas, event system and button start before the tap reaches them.
    world.Step();

    world.Tap(kToggle);
    world.Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Shown(), "start");
    // A press taken by a button does not use up the first touch, so the next tap elsewhere still
    // switches panels.
    EXPECT_TRUE(controller.hideStartPanelOnTouch);
    // Far from the toggle: 890 units away in y, against an element size of 440 by 110.
    world.Tap({540, 900});
    world.Step();
    EXPECT_EQ(Shown(), "start inGame");
}

TEST_F(UIControllerTest, WithoutTheLevelLoaderTheButtonsRunTheirOwnCallbackLists) {
    UIController& controller = Make(false);
    controller.useLevelLoader = false;
    std::vector<std::string> ran;
    controller.resetCallback.AddListener([&] { ran.push_back("reset"); });
    controller.ResetLevel();
    // The listener added afterwards must not receive this earlier call, so "next" appears once in
    // the result.
    controller.NextLevel();  // an empty list: nothing at all
    world.Step();
    controller.nextLevelCallback.AddListener([&] { ran.push_back("next"); });
    controller.NextLevel();
    world.Step();
    EXPECT_EQ(ran, (std::vector<std::string>{"reset", "next"}));
    EXPECT_EQ(engine::SceneManager::activeScene().buildIndex, -1);  // no scene was loaded
}

// Runs against real scene files instead of hand-made objects. The folder is declared before the
// world, so it is destroyed after it.
class UIControllerLoaderTest : public ::testing::Test {
  protected:
    engine::testing::ContentFolder content;
    engine::TestWorld world;

    void SetUp() override {
        // The scenes name components by type, so the types must be registered before the first
        // load.
        RegisterGameComponents();
        const auto scene = [](const std::string& objects) { return R"({"objects": [)" + objects + "]}"; };
        std::vector<std::string> paths;
        const std::vector<std::pair<std::string, std::string>> scenes = {
            {"scenes/start.json", scene(R"({"name": "Loader", "components": [{"type": "LevelLoader"}]})")},
            {"scenes/level_1.json", scene(Level())},
            {"scenes/level_2.json", scene(Level())}};
        for (const auto& [path, text] : scenes) {
            content.Write(path, text);
            paths.push_back(path);
        }
        engine::SceneManager::SetBuildList(paths);
        // Scene 0 holds only the loader, which moves on to the first level within the next steps;
        // the test asserts that level before it goes on.
        ASSERT_TRUE(engine::SceneManager::LoadScene(0));
        world.Step(3);
    }

    // A level with the panels and a controller that keeps to the loader.
    static std::string Level() {
        // Each panel object ends with a comma, because the UI object always follows as the last
        // entry.
        std::string objects;
        for (const char* name : {"Black", "White", "Start", "InGame", "Fail", "Win"})
            objects += std::string(R"({"name": ")") + name + R"("},)";
        return objects + R"({"name": "UI", "components": [
            {"type": "UIManager", "fields": {"blackBG": "Black", "whiteBG": "White", "startPanel": "Start",
                                             "inGamePanel": "InGame", "failPanel": "Fail", "winPanel": "Win"}},
            {"type": "UIController", "fields": {"mainManager": "UI"}}]})";
    }

    // Looked up afresh on each call, because a level load replaces the controller. It needs a
    // loaded scene that contains one.
    static UIController& Controller() { return *engine::World::Current().FindObjectOfType<UIController>(); }
    static int ActiveLevel() { return engine::SceneManager::activeScene().buildIndex; }
};

TEST_F(UIControllerLoaderTest, RetryReloadsTheLevelAndNextMovesOn) {
    ASSERT_EQ(ActiveLevel(), 1);
    // A retry leaves the build index at 1, so the index alone cannot tell a reload from no reload.
    // This reference turns empty when the old controller is destroyed.
    const engine::Ref<UIController> old(&Controller());
    Controller().ResetLevel();
    world.Step(2);
    EXPECT_EQ(ActiveLevel(), 1);
    EXPECT_FALSE(old);  // a fresh scene, a fresh controller

    Controller().NextLevel();
    world.Step(2);
    EXPECT_EQ(ActiveLevel(), 2);
}

}  // namespace
