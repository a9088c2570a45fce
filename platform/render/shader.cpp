/*
 * Keeps the process-wide table of shaders and their default properties. The table starts from
 * BuiltIn(); Declare replaces or appends entries, Find searches them by name, and Reset rebuilds
 * the starting list. All three reach it through Table().
 */
#include "platform/render/shader.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

ShaderProperty ColorProperty(std::string name, glm::vec4 value) {
    return {std::move(name), MaterialPropertyKind::Color, value, {}};
}
ShaderProperty FloatProperty(std::string name, float value) {
    // A float travels in x: 0.5 is stored as (0.5, 0, 0, 0).
    return {std::move(name), MaterialPropertyKind::Float, glm::vec4(value, 0.0f, 0.0f, 0.0f), {}};
}
ShaderProperty TextureProperty(std::string name) {
    return {std::move(name), MaterialPropertyKind::Texture, glm::vec4(0.0f), {}};
}

std::vector<ShaderInfo> BuiltIn() {
    const glm::vec4 white(1.0f), black(0.0f, 0.0f, 0.0f, 1.0f);
    return {
        {"Lit",
         {ColorProperty("_BaseColor", white), TextureProperty("_BaseMap"),
          ColorProperty("_EmissionColor", black), FloatProperty("_Metallic", 0.0f),
          FloatProperty("_Smoothness", 0.5f)}},
        {"Unlit", {ColorProperty("_BaseColor", white), TextureProperty("_BaseMap")}},
        {"Sprite", {ColorProperty("_BaseColor", white), TextureProperty("_BaseMap")}},
        {"Particle",
         {ColorProperty("_BaseColor", white), TextureProperty("_BaseMap"),
          ColorProperty("_EmissionColor", black)}},
    };
}

std::vector<ShaderInfo>& Table() {
    // Built on the first call, so a Declare made during static initialisation already finds the
    // built-in entries.
    static std::vector<ShaderInfo> table = BuiltIn();
    return table;
}

}  // namespace

void Shaders::Declare(ShaderInfo shader) {
    auto& table = Table();
    auto it =
        std::find_if(table.begin(), table.end(), [&](const ShaderInfo& s) { return s.name == shader.name; });
    // Replacing in place keeps names unique, so Find has one match at most; redeclaring "Lit"
    // overrides the built-in entry until Reset.
    if (it != table.end())
        *it = std::move(shader);
    else
        table.push_back(std::move(shader));
}

// The result points into the table: use it before the next Declare or Reset, since growth can move
// the entries and Reset replaces them.
const ShaderInfo* Shaders::Find(std::string_view name) {
    for (const ShaderInfo& s : Table())
        if (s.name == name) return &s;
    return nullptr;
}

void Shaders::Reset() {
    Table() = BuiltIn();
}

}  // namespace engine
