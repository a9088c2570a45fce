// The knife's component types as content names them: the controller, movement, the knife's volume,
// its animation, the shock wave, joystick steering and culling.
#pragma once

/// Registers them with the content loader (RegisterGameComponents calls it, after the layers below).
void RegisterKnifeComponents();
