// Material: how a surface is drawn — a shader name and named properties.
//
// A material is an asset held by std::shared_ptr: it lives as long as a renderer, the asset
// registry (Assets) or anyone else holds it. Many renderers may share one material; changing a
// shared material changes all of them. A renderer's own instance (Renderer::material()) is a
// copy that only that renderer draws with.
//
// Properties are found by name ("_BaseColor") or by the id PropertyToId gives for the name,
// which saves the name lookup on hot paths. Each holds one kind of value:
//   colour   RGBA (0..1, brighter than 1 for emission);
//   float;
//   vector   four floats (colours and vectors read and write each other);
//   texture  a texture name with an offset and a scale in texture units (uv' = uv * scale + offset).
// A new material starts with its shader's properties and defaults (see shader.h). Setting a
// property it does not have adds it; setting one of another kind replaces it with the new kind
// and logs a warning. Reading a property it does not have gives the kind's neutral value:
// colour and vector (0, 0, 0, 0), float 0, texture "" with offset (0, 0) and scale (1, 1).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/shader.h"

namespace engine {

/// Property names the game uses.
inline constexpr std::string_view kBaseColor = "_BaseColor";
inline constexpr std::string_view kEmissionColor = "_EmissionColor";
inline constexpr std::string_view kBaseMap = "_BaseMap";

class Material {
  public:
    /// A material for `shaderName`, starting with that shader's properties. A shader that has
    /// not been declared gives no properties and a warning in the log.
    explicit Material(std::string shaderName = "Lit", std::string name = "");
    /// A copy with every property; its version starts where the original's is.
    Material(const Material&) = default;
    Material& operator=(const Material&) = default;

    /// Shown in logs; a renderer's instance is named "<shared name> (Instance)".
    std::string name;

    const std::string& shader() const { return shaderName; }
    /// Switches to another shader: properties the new one declares are added with their
    /// defaults; the ones already held keep their values.
    void SetShader(std::string shaderName);

    /// The id of a property name: the same for the same name for the whole process, never reused.
    static int PropertyToId(std::string_view name);
    /// The name behind an id; empty for an id PropertyToId never gave.
    static const std::string& PropertyName(int id);

    bool HasProperty(std::string_view property) const { return HasProperty(PropertyToId(property)); }
    bool HasProperty(int id) const;
    /// The kind of a held property; empty when the material does not have it.
    std::optional<MaterialPropertyKind> GetPropertyKind(std::string_view property) const;
    /// Names of the held properties, in the order they were added.
    std::vector<std::string> PropertyNames() const;

    // ---- Colours ----
    void SetColor(std::string_view property, glm::vec4 color) { SetColor(PropertyToId(property), color); }
    void SetColor(int id, glm::vec4 color);
    glm::vec4 GetColor(std::string_view property) const { return GetColor(PropertyToId(property)); }
    glm::vec4 GetColor(int id) const;
    /// The main colour, "_BaseColor".
    glm::vec4 color() const;
    void SetColor(glm::vec4 color);

    // ---- Floats and vectors ----
    void SetFloat(std::string_view property, float value) { SetFloat(PropertyToId(property), value); }
    void SetFloat(int id, float value);
    float GetFloat(std::string_view property) const { return GetFloat(PropertyToId(property)); }
    float GetFloat(int id) const;
    void SetVector(std::string_view property, glm::vec4 value) { SetVector(PropertyToId(property), value); }
    void SetVector(int id, glm::vec4 value);
    glm::vec4 GetVector(std::string_view property) const { return GetVector(PropertyToId(property)); }
    glm::vec4 GetVector(int id) const;

    // ---- Textures ----
    /// Sets the texture of a texture property by the texture's name; "" for none.
    void SetTexture(std::string_view property, std::string texture) {
        SetTexture(PropertyToId(property), std::move(texture));
    }
    void SetTexture(int id, std::string texture);
    /// The texture's name; "" for none.
    const std::string& GetTexture(std::string_view property) const {
        return GetTexture(PropertyToId(property));
    }
    const std::string& GetTexture(int id) const;
    void SetTextureOffset(std::string_view property, glm::vec2 offset) {
        SetTextureOffset(PropertyToId(property), offset);
    }
    void SetTextureOffset(int id, glm::vec2 offset);
    glm::vec2 GetTextureOffset(std::string_view property) const {
        return GetTextureOffset(PropertyToId(property));
    }
    glm::vec2 GetTextureOffset(int id) const;
    void SetTextureScale(std::string_view property, glm::vec2 scale) {
        SetTextureScale(PropertyToId(property), scale);
    }
    void SetTextureScale(int id, glm::vec2 scale);
    glm::vec2 GetTextureScale(std::string_view property) const {
        return GetTextureScale(PropertyToId(property));
    }
    glm::vec2 GetTextureScale(int id) const;

    /// Copies every property of `other` (adding or overwriting); keeps the shader and name.
    void CopyPropertiesFrom(const Material& other);

    /// Goes up by one on every change, so a renderer can tell when to upload the values again.
    uint64_t version() const { return changes; }

  private:
    struct Property {
        int id;
        MaterialPropertyKind kind;
        glm::vec4 value;  // colour, vector; a float in x
        std::string texture;
        glm::vec2 offset{0.0f};
        glm::vec2 scale{1.0f};
    };

    const Property* Find(int id) const;
    // The property to write, added or turned into `kind` as needed.
    Property& Writable(int id, MaterialPropertyKind kind);
    void AddShaderDefaults();

    std::string shaderName;
    std::vector<Property> properties;
    uint64_t changes = 0;
};

}  // namespace engine
