// The soap's component types as content names them: blocks, pieces, the throw, and the pre-slicer.
#pragma once

/// Registers them with the content loader (RegisterGameComponents calls it, after the layers below).
void RegisterSoapComponents();
