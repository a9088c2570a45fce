// The engine's component types as content names them. Each platform module registers its own
// (platform/physics/physics_components.h, platform/ui/ui_components.h, ...); this is the list of
// them, in module order, so hosts and tests register the whole engine with one call.
#pragma once

namespace engine {

/// Registers every engine component type content may name; safe to call more than once.
void RegisterEngineComponents();

}  // namespace engine
