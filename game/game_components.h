// The game's component types, registered with the content loader by name and field.
#pragma once

/// Registers every game and utility-library component type; safe to call more than once.
void RegisterGameComponents();
