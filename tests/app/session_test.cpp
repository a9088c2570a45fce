/*
 * Checks a GameSession from preparing to teardown, and what a run leaves in the process. Start
 * does the setting up in one call; Prepare followed by LoadFirstScene does it in two, with room to
 * add listeners between them. After that the host drives the game with pointer calls and Step.
 * Much of the engine and game state is process-wide, so one test dirties it, starts each kind of
 * host and looks whether it is fresh again. The last test runs in a process of its own to check
 * the teardown at exit.
 */
#include "app/session.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/event_bus.h"
#include "core/time_scale.h"
#include "game/feedback/fever_bar.h"
#include "game/flow/score_manager.h"
#include "game/gui/ui_manager.h"
#include "platform/analytics/analytics.h"
#include "platform/base/log.h"
#include "platform/base/process_reset.h"
#include "platform/base/random.h"
#include "platform/camera/screen.h"
#include "platform/content/content_root.h"
#include "platform/content/scene_manager.h"
#include "platform/haptics/haptics.h"
#include "platform/physics/physics.h"
#include "platform/render/assets.h"
#include "platform/render/mesh.h"
#include "platform/scene/world.h"
#include "platform/tween/tween_engine.h"
#include "platform/tween/tweens.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/test_world.h"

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
    // Four uneven steps, two after the press and one after the release make 7; a second draw in a
    // long frame such as the 0.033 one would break the count.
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
    // Between Prepare and LoadFirstScene is the place for listeners: earlier ones are forgotten,
    // and later ones would miss the start-up scene.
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

// What one run can leave in the process for the next: each row leaves it, then says whether it is
// back as a fresh process has it.
struct Leftover {
    const char* what;
    std::function<void()> leave;
    // A check may change state itself: the random row draws a number and the bus row dispatches an
    // event, so call it once after each start.
    std::function<bool()> fresh;
};

TEST_F(GameSessionTest, EveryHostAndTheTestFixtureStartWithNothingLeftOfAnEarlierRun) {
    engine::ResetProcess();
    // The random row compares its draw with this one, so nothing may draw between the reset and
    // this line.
    const float firstDraw = engine::Random::value();
    // A surviving observer raises this count, which is not set back: a failure under one host
    // fails the bus row for the hosts after it too.
    int observed = 0;
    const std::vector<Leftover> leftovers = {
        {"the pause flags", [] { TimeScale::mainLoopPause = TimeScale::framePause = true; },
         [] { return !TimeScale::mainLoopPause && !TimeScale::framePause; }},
        {"the physics settings",
         [] {
             engine::Physics::SetGravity({0, -1, 0});
         },
         [] { return engine::Physics::gravity() == glm::vec3(0, -9.81f, 0); }},
        {"an asset", [] { engine::Assets::AddMesh("left over", std::make_shared<engine::Mesh>()); },
         [] { return engine::Assets::FindMesh("left over") == nullptr; }},
        {"the screen size", [] { engine::Screen::SetResolution(100, 200); },
         [] { return engine::Screen::width() == engine::Screen::kDefaultWidth; }},
        {"the fever", [] { FeverBar::hasFever = true; }, [] { return !FeverBar::hasFever; }},
        {"the score and the GUI totals",
         [] {
             ScoreManager::totalScore = 5;
             OrvikGUI::UIManager::totalScore = OrvikGUI::UIManager::totalStar = 3.0f;
         },
         [] {
             return ScoreManager::totalScore == 0 && OrvikGUI::UIManager::totalScore == 0.0f &&
                    OrvikGUI::UIManager::totalStar == 0.0f;
         }},
        {"the haptic pulses", [] { engine::Haptics::Pulse(); },
         [] { return engine::Haptics::PulseCount() == 0; }},
        {"the random numbers", [] { engine::Random::InitState(99); },
         [&] { return engine::Random::value() == firstDraw; }},
        {"a running tween",
         [] { engine::Tweens::Value(engine::TweenEngine::SharedOwner(), 0.0f, 1.0f, 100.0f); },
         [] { return engine::TweenEngine::RunningCount() == 0; }},
        {"the analytics reports", [] { engine::Analytics::GameStarted(); },
         [] { return engine::Analytics::Reports().empty(); }},
        {"the bus observer",
         [&] { LeanEventBus::SetDispatchObserver([&](LeanEvent, const std::any&) { ++observed; }); },
         [&] {
             LeanEventBus::Dispatch(LevelStart, {});
             return observed == 0;
         }},
    };
    const PlayOptions options = Options();
    PlayOptions unseeded = options;
    // The seed is cleared because the random row expects the first draw of a process nobody has
    // seeded.
    unseeded.seed.reset();
    // The game session is a temporary and the test world a local, so both are gone when freshness
    // is checked: what their destruction leaves behind counts too.
    const std::vector<std::pair<const char*, std::function<void()>>> starts = {
        {"the headless player and the shot",
         [&] { ASSERT_EQ(PrepareSession(unseeded, engine::AudioBackend::Silent), 0); }},
        {"the game session",
         [&] { ASSERT_TRUE(GameSession().Prepare(unseeded, engine::AudioBackend::Silent)); }},
        {"the test fixture", [] { engine::TestWorld world; }},
    };
    for (const auto& [host, start] : starts) {
        // Everything is left again before each start, so no host benefits from the clearing done
        // by the one before.
        for (const Leftover& leftover : leftovers)
            leftover.leave();
        start();
        for (const Leftover& leftover : leftovers)
            EXPECT_TRUE(leftover.fresh()) << host << " keeps " << leftover.what;
    }
}

TEST_F(GameSessionTest, TheScreenSizeTheHostGaveOutlivesPreparing) {
    GameSession session;
    // Set before Prepare, whose reset puts the screen back to its default size, so the session has
    // to keep this size and apply it afterwards.
    session.SetScreenSize(540, 960);
    ASSERT_TRUE(session.Prepare(Options(), engine::AudioBackend::Silent));
    EXPECT_EQ(engine::Screen::width(), 540);
    EXPECT_EQ(engine::Screen::height(), 960);
}

TEST_F(GameSessionTest, PreparingAgainStartsAFreshWorld) {
    GameSession session;
    ASSERT_TRUE(session.Start(Options(), engine::AudioBackend::Silent));
    // Stepping first gives the second Start a game already under way to take down.
    for (int i = 0; i < 4; ++i)
        session.Step(0.016f);
    // Once threw: the new world was made while the old one still existed.
    ASSERT_TRUE(session.Start(Options(), engine::AudioBackend::Silent));
    for (int i = 0; i < 4; ++i)
        session.Step(0.016f);
    EXPECT_EQ(std::string(OrvikGUI::UIManager::currentPanel()), "start");
}

// A session kept by a static for the whole run (as a bench keeps its stage) ends with the process:
// its world is torn down after the engine's own statics would have gone, in the middle of the
// heaviest level with pieces flying.
TEST(GameSessionLifetimeTest, ASessionHeldByAStaticEndsCleanlyAtExit) {
    // A process of its own, whose engine statics are built only inside the statement.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Statics are destroyed in reverse order of construction. The holder is complete before the
    // session is emplaced and started, so engine statics first used in there go before it does.
    // Exit code 3 marks a session that would not start, a crash in the teardown does not give the
    // expected 0, and the text on stderr shows that the holder's destructor got past the session.
    EXPECT_EXIT(
        {
            struct Holder {
                engine::testing::ScratchDir scratch;  // the last to go
                std::optional<GameSession> session;
                ~Holder() {
                    // Ended by hand so that the message comes after the session's teardown; a
                    // member left to its own destructor would go after this body, with the message
                    // already printed.
                    session.reset();
                    std::fprintf(stderr, "session ended\n");
                }
            };
            static Holder holder;
            engine::SetLogEcho(false);
            PlayOptions options;
            options.prefs = (holder.scratch.path() / "prefs.json").string();
            options.seed = 1;
            options.level = 7;
            GameSession& session = holder.session.emplace();
            session.SetScreenSize(540, 960);
            if (!session.Start(options, engine::AudioBackend::Silent)) std::exit(3);
            session.PointerMove({270, 480});
            session.PointerDown();
            for (int frame = 0; frame < 300; ++frame)
                session.Step(1.0f / 60.0f);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "session ended");
}

}  // namespace
