// The camera as content names it.
#pragma once

namespace engine {

/// Registers Camera with the content loader (RegisterEngineComponents calls it).
void RegisterCameraComponents();

}  // namespace engine
