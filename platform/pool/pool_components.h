// The object pool as content names it.
#pragma once

namespace engine {

/// Registers ObjectPool with the content loader (RegisterEngineComponents calls it).
void RegisterPoolComponents();

}  // namespace engine
