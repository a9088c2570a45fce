/*
 * Plays the game by hand in a GameSession and checks how going away pauses it. A press starts the
 * run, SetAway(true) stops it, and after SetAway(false) a press followed by a release lets it go
 * on. The tests read the player's position, the game clock, the knife's collider and the GUI panel
 * to see the effect. Changes of the pause reach the fixture through a static observer that fills
 * the told list. One test drives a GamePause of its own beside the session's to look at the
 * prompt.
 */
#include "app/pause.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/session.h"
#include "core/event_bus.h"
#include "game/gui/ui_manager.h"
#include "game/knife/player_controller.h"
#include "game/knife/slice_collider.h"
#include "platform/camera/screen.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "platform/time/time.h"
#include "platform/ui/text.h"
#include "tests/support/scratch_dir.h"

namespace {

// The built-in game in a session, played by hand: a run under way on level 1 (no walls).
class GamePauseTest : public ::testing::Test {
  protected:
    void SetUp() override {
        PlayOptions options;
        options.prefs = (scratch.path() / "prefs.json").string();
        options.level = 1;
        options.seed = 1;
        ASSERT_TRUE(session.Start(options, engine::AudioBackend::Silent));
        GamePause::SetObserver([this](bool paused) { told.push_back(paused); });
        Frames(10);
    }
    void TearDown() override {
        // The observer captured this fixture, so it has to go before the fixture does; a later
        // report would write into a destroyed vector.
        GamePause::SetObserver(nullptr);
        engine::Screen::Reset();
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            session.Step(1.0f / 60.0f);
    }
    std::string Panel() const { return OrvikGUI::UIManager::currentPanel(); }
    PlayerController& Player() { return *session.world().FindObjectOfType<PlayerController>(); }
    float PlayerZ() { return Player().transform().position().z; }
    bool KnifeCuts() { return Player().collider->gameObject().activeInHierarchy(); }
    // Every text the prompt shows, top first.
    std::vector<std::string> PromptText(const GamePause& pause) {
        std::vector<std::string> lines;
        if (pause.prompt() == nullptr) return lines;
        for (const engine::Text* text : pause.prompt()->GetComponentsInChildren<engine::Text>())
            lines.push_back(text->text);
        return lines;
    }
    // The pause the session keeps is private; these tests drive one of their own alike.
    void Tap(GamePause& pause) {
        EXPECT_TRUE(pause.TakePress());
        EXPECT_TRUE(pause.TakeRelease());
    }

    // Declared before the session and so destroyed after it: the session's prefs file lives in
    // this folder.
    engine::testing::ScratchDir scratch;
    GameSession session;
    std::vector<bool> told;
};

TEST_F(GamePauseTest, AwayMidRunTheGameStopsUntilATapWhichNeverLowersTheKnife) {
    session.PointerDown();
    Frames(60);
    ASSERT_EQ(Panel(), "inGame");
    session.PointerUp();  // the knife goes up: the tap to come back must not lower it again
    Frames(30);
    ASSERT_FALSE(KnifeCuts());

    session.SetAway(true);
    ASSERT_TRUE(session.paused());
    const float z = PlayerZ();
    const float gameTime = engine::Time::time();
    // 120 steps make two seconds away, and two more follow after the return; neither z nor the
    // game time may change over the 240.
    Frames(120);
    session.SetAway(false);
    Frames(120);
    EXPECT_TRUE(session.paused()) << "back, the game waits for a tap";
    EXPECT_FLOAT_EQ(PlayerZ(), z) << "nothing moves while paused";
    EXPECT_FLOAT_EQ(engine::Time::time(), gameTime) << "game time stops";

    session.PointerDown();
    Frames(3);
    EXPECT_TRUE(session.paused()) << "the press alone does not go on";
    session.PointerUp();
    Frames(3);
    EXPECT_FALSE(session.paused());
    EXPECT_FALSE(KnifeCuts()) << "the tap is not a press of the knife";
    Frames(30);
    EXPECT_GT(PlayerZ(), z + 1.0f) << "the run goes on";
    EXPECT_EQ(Panel(), "inGame");
    // One report of the stop and one of the resume: neither coming back nor the press alone sends
    // another.
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
}

TEST_F(GamePauseTest, AFingerDownWhenThePlayerWentAwayLiftsTheKnifeAndTheTapStillResumes) {
    session.PointerDown();
    Frames(60);
    ASSERT_TRUE(KnifeCuts());
    session.SetAway(true);
    session.PointerUp();  // the browser lets go of the finger while the page is hidden
    Frames(5);
    EXPECT_FALSE(KnifeCuts()) << "the finger left, so the knife lifts";
    EXPECT_TRUE(session.paused()) << "a release without a press while paused is no tap";
    session.SetAway(false);
    // Press and release arrive with no frame between them, so a tap shorter than a frame must
    // still count as one.
    session.PointerDown();
    session.PointerUp();
    Frames(5);
    EXPECT_FALSE(session.paused());
    EXPECT_FALSE(KnifeCuts());
}

TEST_F(GamePauseTest, ThePromptShowsWhilePausedAndGoesWithTheTap) {
    session.PointerDown();
    Frames(30);
    // Only this object is told that the player is away; the session's own pause hears nothing of
    // it, so Frames still steps a running game.
    GamePause pause;
    pause.SetAway(true);
    EXPECT_EQ(PromptText(pause), (std::vector<std::string>{"PAUSED", "tap to continue"}));
    pause.SetAway(false);
    Tap(pause);
    Frames(1);
    EXPECT_EQ(pause.prompt(), nullptr);
    EXPECT_EQ(session.world().FindObjectOfType<engine::Text>()->gameObject().name != "Title", true);
}

TEST_F(GamePauseTest, AwayOutsideARunOnlyHoldsTheSound) {
    ASSERT_EQ(Panel(), "start");
    session.SetAway(true);
    EXPECT_FALSE(session.paused());
    session.SetAway(false);
    session.PointerDown();  // the first touch starts the run as ever
    Frames(2);
    EXPECT_EQ(Panel(), "inGame");
    // The observer reports pauses, not absence: going away on the start panel leaves the list
    // empty.
    EXPECT_TRUE(told.empty());
}

}  // namespace
