#include "app/session.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/gui/ui_manager.h"
#include "platform/base/log.h"
#include "platform/camera/screen.h"
#include "platform/content/content_root.h"
#include "platform/content/scene_manager.h"
#include "platform/scene/world.h"
#include "tests/support/scratch_dir.h"

namespace {

class GameSessionTest : public ::testing::Test {
  protected:
    PlayOptions Options() {
        PlayOptions options;
        options.prefs = (scratch.path() / "prefs.json").string();
        options.seed = 1;
        return options;
    }
    // The screen size and the content folder are process-wide: the next tests get them back.
    void TearDown() override {
        engine::Screen::Reset();
        engine::ContentRoot::Set(engine::ContentRoot::Default());
    }
    engine::testing::ScratchDir scratch;
    engine::LogCapture log;
};

TEST_F(GameSessionTest, StartsTheBuiltInGameAndTheFingerStartsTheRun) {
    GameSession session;
    session.SetScreenSize(540, 960);
    ASSERT_TRUE(session.Start(Options(), engine::AudioBackend::Silent));
    int drawn = 0;
    session.SetRenderer([&] { ++drawn; });
    // Real deltas of a window that does not keep a steady pace.
    for (float delta : {0.016f, 0.02f, 0.033f, 0.016f})
        session.Step(delta);
    EXPECT_EQ(engine::Screen::width(), 540);
    EXPECT_EQ(std::string(OrvikGUI::UIManager::currentPanel()), "start");
    session.PointerMove({270, 480});
    session.PointerDown();
    session.Step(0.016f);
    session.Step(0.016f);
    EXPECT_EQ(std::string(OrvikGUI::UIManager::currentPanel()), "inGame");
    session.PointerUp();
    session.Step(0.016f);
    EXPECT_EQ(drawn, 7) << "the renderer draws once in every frame";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(GameSessionTest, AListenerAddedAfterPreparingSeesTheFirstScenes) {
    GameSession session;
    // Added before preparing: the reset forgets it.
    int early = 0;
    engine::SceneManager::AddSceneLoadedListener([&](const engine::Scene&) { ++early; });
    ASSERT_TRUE(session.Prepare(Options(), engine::AudioBackend::Silent));
    std::vector<int> loaded;
    engine::SceneManager::AddSceneLoadedListener(
        [&](const engine::Scene& scene) { loaded.push_back(scene.buildIndex); });
    ASSERT_TRUE(session.LoadFirstScene());
    session.Step(0.016f);
    EXPECT_EQ(early, 0);
    ASSERT_FALSE(loaded.empty());
    EXPECT_EQ(loaded.front(), 0) << "the start-up scene is the first one seen";
}

TEST_F(GameSessionTest, NothingLoadsBeforeTheSessionIsPrepared) {
    GameSession session;
    EXPECT_FALSE(session.LoadFirstScene());
}

TEST_F(GameSessionTest, RefusedContentDoesNotStart) {
    PlayOptions options = Options();
    options.content = (scratch.path() / "nowhere").string();
    GameSession session;
    EXPECT_FALSE(session.Start(options, engine::AudioBackend::Silent));
}

}  // namespace
