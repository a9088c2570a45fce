// The trail and line renderers as content names them.
#pragma once

namespace engine {

/// Registers TrailRenderer, LineRenderer and LineStyle with the content loader (RegisterEngineComponents
/// calls it).
void RegisterTrailComponents();

}  // namespace engine
