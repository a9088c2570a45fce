// The one place the graphics API is included: OpenGL ES 3.0, which desktop Mesa, the browser's
// WebGL2 and phones all run. Only core ES 3.0 calls are used, nothing desktop-only.
#pragma once

#include <GLES3/gl3.h>

#include <string>

namespace engine::gfx {

/// The first line of every shader for the current context: "#version 300 es" with float
/// precision on an ES context, "#version 330 core" on a desktop core context.
const std::string& ShaderHeader();

/// True when the current context is OpenGL ES (or WebGL2), false for a desktop core context.
bool IsEsContext();

}  // namespace engine::gfx
