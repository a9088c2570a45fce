#include "app/session.h"

#include <gtest/gtest.h>

#include "game/gui/ui_manager.h"
#include "platform/base/log.h"
#include "platform/camera/screen.h"
#include "platform/content/content_root.h"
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

TEST_F(GameSessionTest, RefusedContentDoesNotStart) {
    PlayOptions options = Options();
    options.content = (scratch.path() / "nowhere").string();
    GameSession session;
    EXPECT_FALSE(session.Start(options, engine::AudioBackend::Silent));
}

}  // namespace
