// The game's component types as content names them. Each game folder registers its own
// (game/flow/flow_components.h, game/knife/knife_components.h, ...); this registers the layers
// below, then each folder, so one call makes every type of the built-in content known.
#pragma once

/// Registers every engine, core, utility-library and game component type; safe to call more than once.
void RegisterGameComponents();
