// The deformable mesh and the deformers as content names them.
#pragma once

namespace engine {

/// Registers Deformable and every deformer with the content loader (RegisterEngineComponents calls it).
void RegisterDeformComponents();

}  // namespace engine
