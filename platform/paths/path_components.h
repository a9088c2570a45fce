// The path component as content names it: authored by its anchors.
#pragma once

namespace engine {

/// Registers PathCreator and the end-of-path names with the content loader (RegisterEngineComponents
/// calls it).
void RegisterPathComponents();

}  // namespace engine
