/*
 * Turns a pair of GLSL sources into a linked GL program and owns it until destruction. Build
 * compiles the vertex source, then the fragment source, then links them; the first step to fail
 * puts its log in error and frees the GL objects that call had made. Use and Uniform need a Build
 * that returned true before them.
 */
#include "platform/gfx/shader_program.h"

#include "platform/gfx/gl.h"

namespace engine::gfx {

namespace {
GLuint Compile(GLenum kind, const std::string& source, std::string* error) {
    // The header goes first because GLSL ES accepts #version only at the very start of the source.
    const std::string full = ShaderHeader() + source;
    const char* text = full.c_str();
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        if (error != nullptr)
            *error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}
}  // namespace

ShaderProgram::~ShaderProgram() {
    if (program != 0) glDeleteProgram(program);
}

bool ShaderProgram::Build(const std::string& vertexSource, const std::string& fragmentSource,
                          std::string* error) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, error);
    if (vs == 0) return false;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (fs == 0) {
        glDeleteShader(vs);
        return false;
    }
    program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // GL only marks an attached shader for deletion, so both live on until the program is deleted.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        if (error != nullptr) *error = std::string("shader link: ") + log;
        glDeleteProgram(program);
        // Zero keeps the destructor from deleting the program a second time.
        program = 0;
        return false;
    }
    return true;
}

void ShaderProgram::Use() const {
    glUseProgram(program);
}

int ShaderProgram::Uniform(const char* name) const {
    return glGetUniformLocation(program, name);
}

}  // namespace engine::gfx
