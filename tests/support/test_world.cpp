#include "tests/support/test_world.h"

#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/event_bus.h"
#include "core/time_scale.h"
#include "platform/analytics/analytics.h"
#include "platform/audio/audio_device.h"
#include "platform/camera/screen.h"
#include "platform/content/scene_manager.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/prefs/prefs.h"
#include "platform/render/assets.h"
#include "platform/time/time.h"
#include "platform/tween/tween_engine.h"

namespace engine {

void TestWorld::Restart(float frameDelta) {
    host.reset();  // the old world must go before the new one can exist
    host.emplace(frameDelta);
    // The new world has reset time and input; tweens, physics settings and the screen size are
    // process-wide and outlive worlds.
    TweenEngine::Reset();
    // The bus and the pause flags live for the process too; each test starts as a new process would.
    LeanEventBus::Reset();
    TimeScale::mainLoopPause = false;
    TimeScale::framePause = false;
    SceneManager::Reset();
    Analytics::Clear();
    Analytics::SetFile({});
    // Silent, nothing sounding, an empty play record.
    OpenAudio(AudioBackend::Silent);
    // Never the player's real settings: every run gets a fresh scratch file.
    const auto prefsFile =
        std::filesystem::temp_directory_path() / ("sudsy-test-prefs-" + std::to_string(::getpid()) + ".json");
    std::filesystem::remove(prefsFile);
    Prefs::SetFile(prefsFile);
    Physics::ResetSettings();
    Assets::Reset();
    Screen::Reset();
}

void TestWorld::Down() {
    InputFeed::PointerDown();
}

void TestWorld::Down(glm::vec2 position) {
    InputFeed::PointerMove(position);
    InputFeed::PointerDown();
}

void TestWorld::Up() {
    InputFeed::PointerUp();
}

void TestWorld::Tap() {
    Down();
    Up();
}

void TestWorld::Tap(glm::vec2 position) {
    Down(position);
    Up();
}

void TestWorld::SetTimeScale(float scale) {
    Time::SetTimeScale(scale);
}

}  // namespace engine
