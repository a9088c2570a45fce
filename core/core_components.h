// The core layer's component types as content names them: the cooldown, the input buffer, the
// manual-time stepper, and the names of the bus events.
#pragma once

/// Registers the engine's types (RegisterEngineComponents), then the core layer's; safe to call
/// more than once.
void RegisterCoreComponents();
