// The camera system as content names it: virtual cameras, the brain and impulse sources.
#pragma once

namespace engine {

/// Registers VirtualCamera, CameraBrain, ImpulseSource, Lens and FramingBody with the content loader
/// (RegisterEngineComponents calls it).
void RegisterVcamComponents();

}  // namespace engine
