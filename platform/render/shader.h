// Shaders: the property lists that materials start from.
//
// Drawing code lives with the renderer; here a shader is only a name and the properties it
// offers, with their defaults. A material made for a shader starts with a copy of that list
// (see Material). Content may declare its own shaders (a highlight sweep with "EDGE_1",
// "EDGE_2", ...) before it creates materials for them. Declarations are process-wide.
//
// Built in:
//   "Lit"       _BaseColor (1, 1, 1, 1), _BaseMap, _EmissionColor (0, 0, 0, 1),
//               _Metallic 0, _Smoothness 0.5
//   "Unlit"     _BaseColor (1, 1, 1, 1), _BaseMap
//   "Sprite"    _BaseColor (1, 1, 1, 1), _BaseMap
//   "Particle"  _BaseColor (1, 1, 1, 1), _BaseMap, _EmissionColor (0, 0, 0, 1)
// Texture properties start with no texture, offset (0, 0) and scale (1, 1).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

/// The kinds of value a material property holds.
enum class MaterialPropertyKind { Color, Float, Vector, Texture };

/// One property a shader offers and the value a new material gets.
struct ShaderProperty {
    std::string name;
    MaterialPropertyKind kind = MaterialPropertyKind::Float;
    /// Colours and vectors: the value; floats: x.
    glm::vec4 value{0.0f};
    /// Textures: the texture's name; empty for none.
    std::string texture;
};

struct ShaderInfo {
    std::string name;
    std::vector<ShaderProperty> properties;
};

class Shaders {
  public:
    Shaders() = delete;

    /// Declares (or re-declares) a shader. Materials made earlier keep the properties they have.
    static void Declare(ShaderInfo shader);
    /// The declared shader of that name, or nullptr.
    static const ShaderInfo* Find(std::string_view name);
    /// Forgets content-declared shaders and restores the built-in ones.
    static void Reset();
};

}  // namespace engine
