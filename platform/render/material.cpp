/*
 * Stores a material's values as a short list of properties, each tagged with an integer id and a
 * kind. Names become ids through one process-wide table, so an id means the same property in every
 * material. The setters go through Writable, which finds, converts or adds the property and raises
 * the version; the getters go through Find and fall back to a neutral value when the property is
 * missing or of another kind. Shader defaults fill in what is not held yet, at construction and on
 * a change of shader.
 */
#include "platform/render/material.h"

#include <unordered_map>
#include <utility>

#include "platform/base/log.h"

namespace engine {

namespace {

struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// An id is the index of its name in `names`, and byName maps back. Entries are added in pairs and
// not removed, which keeps ids stable.
struct PropertyIds {
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> byName;
    std::vector<std::string> names;
};

PropertyIds& Ids() {
    static PropertyIds ids;
    return ids;
}

// These two kinds share all four floats of the value. A float is left out although it sits in x,
// so reading one as a vector gives zeros.
bool IsVectorLike(MaterialPropertyKind kind) {
    return kind == MaterialPropertyKind::Color || kind == MaterialPropertyKind::Vector;
}

const char* KindName(MaterialPropertyKind kind) {
    switch (kind) {
        case MaterialPropertyKind::Color:
            return "colour";
        case MaterialPropertyKind::Float:
            return "float";
        case MaterialPropertyKind::Vector:
            return "vector";
        case MaterialPropertyKind::Texture:
            return "texture";
    }
    return "?";
}

// Getters that return a reference need a string that outlives the call.
const std::string kEmpty;

}  // namespace

Material::Material(std::string shaderName, std::string name)
    : name(std::move(name)), shaderName(std::move(shaderName)) {
    AddShaderDefaults();
}

void Material::SetShader(std::string shader) {
    shaderName = std::move(shader);
    AddShaderDefaults();
    ++changes;
}

// Leaves the version alone: a new material starts at 0, and SetShader counts its own change.
void Material::AddShaderDefaults() {
    const ShaderInfo* shader = Shaders::Find(shaderName);
    if (shader == nullptr) {
        LogWarning("material '" + name + "': shader '" + shaderName +
                   "' is not declared; it starts with no properties");
        return;
    }
    for (const ShaderProperty& p : shader->properties) {
        const int id = PropertyToId(p.name);
        // Matched by id alone, so a held property keeps its value and also its kind, even if the
        // new shader declares another.
        if (Find(id) != nullptr) continue;
        properties.push_back(Property{id, p.kind, p.value, p.texture});
    }
}

int Material::PropertyToId(std::string_view name) {
    PropertyIds& ids = Ids();
    if (auto it = ids.byName.find(name); it != ids.byName.end()) return it->second;
    // Ids count up from 0: the first name ever asked for gets 0, the next 1. Reading or testing a
    // property by name also registers the name.
    const int id = static_cast<int>(ids.names.size());
    ids.names.emplace_back(name);
    ids.byName.emplace(std::string(name), id);
    return id;
}

const std::string& Material::PropertyName(int id) {
    const PropertyIds& ids = Ids();
    return id >= 0 && id < static_cast<int>(ids.names.size()) ? ids.names[static_cast<size_t>(id)] : kEmpty;
}

// The pointer holds until a property is added, since the vector may then move its elements.
const Material::Property* Material::Find(int id) const {
    for (const Property& p : properties)
        if (p.id == id) return &p;
    return nullptr;
}

Material::Property& Material::Writable(int id, MaterialPropertyKind kind) {
    // Counted before the caller writes, and even if the value written equals the old one.
    ++changes;
    for (Property& p : properties) {
        if (p.id != id) continue;
        // A colour written as a vector, or the reverse, keeps its first kind and raises no
        // warning.
        if (p.kind != kind && !(IsVectorLike(p.kind) && IsVectorLike(kind))) {
            LogWarning("material '" + name + "': property '" + PropertyName(id) + "' was a " +
                       KindName(p.kind) + " and is now a " + KindName(kind));
            // Nothing of the old kind carries over: the value is zero, the texture empty, the
            // offset 0 and the scale 1.
            p = Property{id, kind, glm::vec4(0.0f), {}};
        }
        return p;
    }
    properties.push_back(Property{id, kind, glm::vec4(0.0f), {}});
    return properties.back();
}

bool Material::HasProperty(int id) const {
    return Find(id) != nullptr;
}

std::optional<MaterialPropertyKind> Material::GetPropertyKind(std::string_view property) const {
    const Property* p = Find(PropertyToId(property));
    if (p == nullptr) return std::nullopt;
    return p->kind;
}

std::vector<std::string> Material::PropertyNames() const {
    std::vector<std::string> names;
    names.reserve(properties.size());
    for (const Property& p : properties)
        names.push_back(PropertyName(p.id));
    return names;
}

void Material::SetColor(int id, glm::vec4 color) {
    Writable(id, MaterialPropertyKind::Color).value = color;
}

glm::vec4 Material::GetColor(int id) const {
    const Property* p = Find(id);
    return p && IsVectorLike(p->kind) ? p->value : glm::vec4(0.0f);
}

glm::vec4 Material::color() const {
    // Looked up once per process; ids do not change.
    static const int id = PropertyToId(kBaseColor);
    return GetColor(id);
}

void Material::SetColor(glm::vec4 color) {
    static const int id = PropertyToId(kBaseColor);
    SetColor(id, color);
}

void Material::SetFloat(int id, float value) {
    Writable(id, MaterialPropertyKind::Float).value.x = value;
}

float Material::GetFloat(int id) const {
    const Property* p = Find(id);
    return p && p->kind == MaterialPropertyKind::Float ? p->value.x : 0.0f;
}

void Material::SetVector(int id, glm::vec4 value) {
    Writable(id, MaterialPropertyKind::Vector).value = value;
}

glm::vec4 Material::GetVector(int id) const {
    return GetColor(id);
}

void Material::SetTexture(int id, std::string texture) {
    // Replaces the name alone; an offset and scale set earlier stay.
    Writable(id, MaterialPropertyKind::Texture).texture = std::move(texture);
}

const std::string& Material::GetTexture(int id) const {
    const Property* p = Find(id);
    return p && p->kind == MaterialPropertyKind::Texture ? p->texture : kEmpty;
}

void Material::SetTextureOffset(int id, glm::vec2 offset) {
    // On a material without this property, it adds a texture property with an empty name.
    Writable(id, MaterialPropertyKind::Texture).offset = offset;
}

glm::vec2 Material::GetTextureOffset(int id) const {
    const Property* p = Find(id);
    return p && p->kind == MaterialPropertyKind::Texture ? p->offset : glm::vec2(0.0f);
}

void Material::SetTextureScale(int id, glm::vec2 scale) {
    Writable(id, MaterialPropertyKind::Texture).scale = scale;
}

glm::vec2 Material::GetTextureScale(int id) const {
    const Property* p = Find(id);
    return p && p->kind == MaterialPropertyKind::Texture ? p->scale : glm::vec2(1.0f);
}

void Material::CopyPropertiesFrom(const Material& other) {
    for (const Property& from : other.properties) {
        Property& to = Writable(from.id, from.kind);
        // Takes the whole property, including kind, offset and scale. The version rises once per
        // property copied, so three properties raise it by 3.
        to = from;
    }
}

}  // namespace engine
