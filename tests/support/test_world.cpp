#include "tests/support/test_world.h"

#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/analytics/analytics.h"
#include "platform/base/process_reset.h"
#include "platform/input/input.h"
#include "platform/prefs/prefs.h"
#include "platform/time/time.h"

namespace engine {

void TestWorld::Restart(float frameDelta) {
    host.reset();  // the old world must go before the process is reset and a new one can exist
    // Each test starts as a new process would (the same reset every host makes).
    ResetProcess();
    host.emplace(frameDelta);
    // What a test host sets for itself: no analytics file, and never the player's real settings but
    // a fresh scratch file for every run. The sound device is the silent one the reset left.
    Analytics::SetFile({});
    const auto prefsFile =
        std::filesystem::temp_directory_path() / ("sudsy-test-prefs-" + std::to_string(::getpid()) + ".json");
    std::filesystem::remove(prefsFile);
    Prefs::SetFile(prefsFile);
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
