// ShaderProgram: a linked vertex and fragment shader pair written in GLSL ES 3.00 (without the
// #version line, which ShaderHeader() supplies for the context at hand).
#pragma once

#include <string>

namespace engine::gfx {

class ShaderProgram {
  public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    /// Compiles and links; false with the compiler's log in `error` on failure.
    bool Build(const std::string& vertexSource, const std::string& fragmentSource, std::string* error);
    void Use() const;
    /// The uniform's location, -1 when the program has none of that name.
    int Uniform(const char* name) const;
    unsigned id() const { return program; }

  private:
    unsigned program = 0;
};

}  // namespace engine::gfx
