/*
 * Gives the world a callback that reads the clock when it runs, so each call passes current
 * deltas.
 */
#include "platform/host/frame_systems.h"

#include "platform/scene/world.h"
#include "platform/time/time.h"
#include "platform/tween/tween_engine.h"

namespace engine {

void PlugFrameSystems(World& world) {
    world.SetAfterUpdate(
        [] { TweenEngine::Update(Time::deltaTime(), Time::unscaledDeltaTime(), Time::frameCount()); });
}

}  // namespace engine
