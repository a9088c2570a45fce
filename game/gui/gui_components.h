// The screens' component types as content names them: panels, the score card, distance progress
// and the pointer overlay.
#pragma once

/// Registers them with the content loader (RegisterGameComponents calls it, after the layers below).
void RegisterGuiComponents();
