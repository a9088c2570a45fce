// The UI components as content names them: canvas, rectangles, images, text, buttons, the event
// system, and the 3D text label.
#pragma once

namespace engine {

/// Registers the UI component types, their settings structs and names with the content loader
/// (RegisterEngineComponents calls it).
void RegisterUiComponents();

}  // namespace engine
