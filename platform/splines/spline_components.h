// The spline and its nodes as content names them.
#pragma once

namespace engine {

/// Registers Spline and SplineNode with the content loader (RegisterEngineComponents calls it).
void RegisterSplineComponents();

}  // namespace engine
