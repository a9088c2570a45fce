/*
 * Decides from the GL_VERSION string whether the context is ES, a null string counting as ES, and
 * picks the shader header to match.
 */
#include "platform/gfx/gl.h"

namespace engine::gfx {

bool IsEsContext() {
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return version == nullptr || std::string(version).rfind("OpenGL ES", 0) == 0;
}

const std::string& ShaderHeader() {
    static const std::string es = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
    static const std::string core = "#version 330 core\n";
    return IsEsContext() ? es : core;
}

}  // namespace engine::gfx
