// The component types the built-in content may name, registered before any content is read.
#pragma once

/// Registers every layer's component types, in layer order (engine, core, utility library, game);
/// safe to call more than once.
void RegisterBuiltInComponents();
