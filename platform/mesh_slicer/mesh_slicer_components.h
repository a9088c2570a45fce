// The sliceable object as content names it.
#pragma once

namespace engine {

/// Registers Sliceable with the content loader (RegisterEngineComponents calls it).
void RegisterMeshSlicerComponents();

}  // namespace engine
