/*
 * Brings the process to a known start and then drives the game, for headless runs and for live
 * hosts. PrepareSession comes first, because its reset would wipe whatever was set up or hooked in
 * before it. A headless run then attaches a HeadlessFinger, while GameSession builds a world,
 * plugs in the frame systems and loads scene 0. From there the live host feeds the pointer and
 * calls Step, and the pause sits in front of both: it can take presses and it stops time.
 */
#include "app/session.h"

#include "app/built_in_components.h"
#include "app/input_script.h"
#include "game/flow/score_manager.h"
#include "game/gui/card_ui.h"
#include "game/gui/distance_progress.h"
#include "game/gui/ui_manager.h"
#include "platform/base/process_reset.h"
#include "platform/base/random.h"
#include "platform/camera/screen.h"
#include "platform/content/content_root.h"
#include "platform/content/scene_manager.h"
#include "platform/host/frame_systems.h"
#include "platform/host/headless_host.h"
#include "platform/input/input.h"
#include "platform/prefs/prefs.h"
#include "platform/render/asset_library.h"
#include "platform/scene/world.h"
#include "platform/settings/player_settings.h"
#include "platform/time/frame_slices.h"
#include "platform/ui/text.h"

// The steps build on each other: the reset precedes all it would undo, the content folder is set
// before files are read from it, and the settings file is chosen before the player's choices are
// applied. A refused build list or asset library ends it with 1, leaving the earlier steps in
// place.
int PrepareSession(const PlayOptions& options, engine::AudioBackend audio) {
    RegisterBuiltInComponents();
    // Each run starts as a fresh process would, also when one process runs several.
    engine::ResetProcess();
    engine::OpenAudio(audio);
    if (!options.content.empty()) engine::ContentRoot::Set(options.content);
    if (!options.prefs.empty()) engine::Prefs::SetFile(options.prefs);
    engine::PlayerSettings::Apply();  // the player's sound and vibration choices
    if (options.seed) engine::Random::InitState(*options.seed);
    if (!engine::SceneManager::ReadBuildList(options.flow == "templates" ? "build_templates.json"
                                                                         : "build.json"))
        return 1;
    // Must follow SetFile, so that the level goes into the settings this run uses.
    if (options.level) engine::Prefs::SetInt("LevelProgress", *options.level);
    if (!engine::LoadAssetLibrary("assets.json").ok()) return 1;
    return 0;
}

RunRecorder::Probes GameProbes() {
    // The lambdas fill Probes by position: score, panel, scoreText, progress. Swapping two would
    // still compile, since the return types match or convert. The card and the display are looked
    // up on each call, as a scene load can replace them.
    return {[] { return ScoreManager::totalScore; },
            [] { return std::string(OrvikGUI::UIManager::currentPanel()); },
            [] {
                // The score card on the win panel, when one is showing.
                auto* card = engine::World::Current().FindObjectOfType<OrvikGUI::CardUI>();
                return card && card->scoreLabel ? card->scoreLabel->text : std::string();
            },
            [] {
                auto* display =
                    engine::World::Current().FindObjectOfType<OrvikGUI::DistanceProgressManager>();
                return display && display->progressBar ? display->progressBar->fill : 0.0f;
            }};
}

HeadlessFinger::~HeadlessFinger() {
    // The listener captures `this`, so it must not outlive the finger; -1 means no bot was
    // started.
    if (sceneListener >= 0) engine::SceneManager::RemoveSceneLoadedListener(sceneListener);
}

bool HeadlessFinger::Attach(const PlayOptions& options, engine::HeadlessHost& host, std::string& error) {
    if (!options.input.empty()) {
        auto script = LoadInputScript(options.input, error);
        if (!script) {
            error = "--input " + error;
            return false;
        }
        host.SetPointerScript(std::move(*script));
    }
    // A second call neither restarts the bot nor adds another listener. Attach before loading the
    // first scene, or the bot is not told of that load. Without a seed 0 is used, so such runs
    // give the bot the same seed.
    if (options.autoplay && !bot) {
        // The bot's own draws, apart from the game's random numbers, so a perfect run is the same
        // whatever the seed does to the bot.
        bot.emplace(AutoplaySkill::Named(options.skill), options.seed.value_or(0) ^ 0x5eed5eedULL);
        sceneListener = engine::SceneManager::AddSceneLoadedListener(
            [this](const engine::Scene&) { bot->OnSceneLoaded(); });
    }
    return true;
}

void HeadlessFinger::AfterFrame(double hostTime) {
    if (bot) bot->Step(hostTime);
}

GameSession::GameSession() = default;
GameSession::~GameSession() = default;

bool GameSession::Start(const PlayOptions& options, engine::AudioBackend audio) {
    return Prepare(options, audio) && LoadFirstScene();
}

bool GameSession::Prepare(const PlayOptions& options, engine::AudioBackend audio) {
    gameWorld.reset();  // the reset runs between worlds, and only one World exists at a time
    if (PrepareSession(options, audio) != 0) return false;
    // The reset put the default screen back; the host's drawable size still holds.
    if (screenSize) engine::Screen::SetResolution(screenSize->x, screenSize->y);
    gameWorld = std::make_unique<engine::World>();
    engine::PlugFrameSystems(*gameWorld);
    return true;
}

bool GameSession::LoadFirstScene() {
    return gameWorld != nullptr && engine::SceneManager::LoadScene(0);
}

void GameSession::SetScreenSize(int width, int height) {
    // An empty size is ignored and the last good one stays, which also keeps a zero height out of
    // the aspect ratio.
    if (width < 1 || height < 1) return;
    screenSize = glm::ivec2(width, height);
    engine::Screen::SetResolution(width, height);
}

void GameSession::PointerMove(glm::vec2 position) {
    engine::InputFeed::PointerMove(position);
}

void GameSession::PointerDown() {
    // A press the pause takes does not reach the game; the release is asked about separately in
    // PointerUp.
    if (!pause.TakePress()) engine::InputFeed::PointerDown();
}

void GameSession::PointerUp() {
    if (!pause.TakeRelease()) engine::InputFeed::PointerUp();
}

void GameSession::Step(float realDelta) {
    // Needs a world, so Prepare must have succeeded. With three slices the world steps three times
    // by `slices.length`, and drawThisStep is true only for i = 2.
    const engine::FrameSlices slices = engine::SliceFrame(pause.paused() ? 0.0f : realDelta);
    for (int i = 0; i < slices.count; ++i) {
        drawThisStep = i + 1 == slices.count;  // one picture per frame, of where it ends
        gameWorld->Step(slices.length);
    }
}

// The renderer is handed to the current world, so set it after Prepare, and again after another
// Prepare, which builds a new world. The wrapper runs on each world step and skips those Step has
// not marked for drawing.
void GameSession::SetRenderer(std::function<void()> render) {
    gameWorld->SetRenderer([this, render = std::move(render)] {
        if (drawThisStep && render) render();
    });
}
