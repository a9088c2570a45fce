#include "tests/support/test_world.h"

#include "platform/camera/screen.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/time/time.h"
#include "platform/tween/tween_engine.h"

namespace engine {

void TestWorld::Restart(float frameDelta) {
    host.reset();  // the old world must go before the new one can exist
    host.emplace(frameDelta);
    // The new world has reset time and input; tweens, physics settings and the screen size are
    // process-wide and outlive worlds.
    TweenEngine::Reset();
    Physics::ResetSettings();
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
