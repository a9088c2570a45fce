// The post-processing volume as content names it.
#pragma once

namespace engine {

/// Registers Volume with the content loader (RegisterEngineComponents calls it).
void RegisterPostComponents();

}  // namespace engine
