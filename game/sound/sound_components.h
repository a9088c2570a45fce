// The game's sound component types as content names them: the cut sound and the cues.
#pragma once

/// Registers them with the content loader (RegisterGameComponents calls it, after the layers below).
void RegisterSoundComponents();
