// The feedback's component types as content names them: haptics, the slice rewards, the fever bar,
// the camera rig and the object eruption.
#pragma once

/// Registers them with the content loader (RegisterGameComponents calls it, after the layers below).
void RegisterFeedbackComponents();
