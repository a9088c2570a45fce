// The vector shapes as content names them.
#pragma once

namespace engine {

/// Registers the shapes (Disc, Line, Rectangle, Sphere, Torus, Cone) with the content loader
/// (RegisterEngineComponents calls it).
void RegisterShapeComponents();

}  // namespace engine
