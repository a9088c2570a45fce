// The engine's own component types (physics, camera, UI), registered with the content loader.
#pragma once

namespace engine {

/// Registers every engine component type content may name; safe to call more than once.
void RegisterEngineComponents();

}  // namespace engine
