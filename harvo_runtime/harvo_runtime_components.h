// The utility library's component types as content names them, with the authoring commands they
// offer (flickers, motion and tracking helpers, widgets, paths and strings, sound, sensors,
// shader effects, the ragdoll).
#pragma once

/// Registers the layers below (RegisterCoreComponents), then the utility library's types; safe to
/// call more than once.
void RegisterHarvoRuntimeComponents();
