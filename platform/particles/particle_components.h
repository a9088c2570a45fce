// The particle system and its renderer as content names them, with their settings structs.
#pragma once

namespace engine {

/// Registers ParticleSystem, ParticleSystemRenderer, their settings and names with the content loader
/// (RegisterEngineComponents calls it).
void RegisterParticleComponents();

}  // namespace engine
