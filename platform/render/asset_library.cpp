/*
 * Builds materials and meshes from an asset library's JSON and registers them in Assets.
 * LoadAssetLibrary reads the JSON from a content path and hands it to LoadAssetLibraryDocument,
 * which collects finished assets in local lists through MaterialReader and ReadMesh. They reach
 * Assets only after the entire document has been read, so a refused document registers nothing.
 * Readers report errors as exceptions through one shared ReadContext, with PointerStep objects
 * marking the place in the document. The two load functions turn a ContentError into a logged
 * result that carries its text.
 */
#include "platform/render/asset_library.h"

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <set>
#include <utility>

#include "platform/base/log.h"
#include "platform/content/content_error.h"
#include "platform/content/content_root.h"
#include "platform/content/field_codec.h"
#include "platform/content/json_file.h"
#include "platform/content/packed_numbers.h"
#include "platform/render/assets.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/shader.h"

namespace engine {

namespace {

// A document may leave "version" out; one that has it must give exactly this number.
constexpr int kFormatVersion = 1;
// The shapes a library can name, in the order the error message lists them. A shape not listed
// here is refused by ReadPrimitive.
constexpr PrimitiveType kPrimitives[] = {PrimitiveType::Cube, PrimitiveType::Sphere, PrimitiveType::Plane,
                                         PrimitiveType::Quad, PrimitiveType::Cylinder};

std::string List(std::initializer_list<std::string_view> names) {
    std::string list;
    for (std::string_view name : names)
        list += (list.empty() ? "" : ", ") + std::string(name);
    return list;
}

// `value` must already be known to be an object: items() on an array yields the positions as keys,
// so the message would complain of an unknown key "0".
void CheckKeys(const Json& value, std::initializer_list<std::string_view> allowed, ReadContext& context,
               const char* what) {
    for (const auto& [key, item] : value.items()) {
        bool known = false;
        for (std::string_view name : allowed)
            known = known || name == key;
        if (!known) {
            // Entered only for a bad key, so that the error points at the key itself and not at
            // the object around it.
            PointerStep step(context, key);
            context.Fail("unknown key " + Quoted(key) + "; " + what + " takes: " + List(allowed));
        }
    }
}

// Every entry of an object of named things ("materials", "meshes"), each read by `read`.
template <class F>
void ForEachNamed(const Json& document, const char* key, ReadContext& context, F&& read) {
    // A section left out counts as an empty one.
    if (!document.contains(key)) return;
    PointerStep step(context, key);
    const Json& entries = document[key];
    if (!entries.is_object()) context.Expected(std::string("an object of ") + key + " by name", entries);
    for (const auto& [name, entry] : entries.items()) {
        PointerStep entryStep(context, name);
        if (name.empty()) context.Fail(std::string("an asset needs a name; the key is empty"));
        read(name, entry);
    }
}

const char* KindName(MaterialPropertyKind kind) {
    switch (kind) {
        case MaterialPropertyKind::Color:
            return "a colour";
        case MaterialPropertyKind::Float:
            return "a float";
        case MaterialPropertyKind::Vector:
            return "a vector";
        case MaterialPropertyKind::Texture:
            return "a texture";
    }
    // Reached only by a value outside the cases above.
    return "a property";
}

// Reads one material. An instance serves a single entry, because `shader` and `seen` carry over
// from one section to the next. The name and the context are held by reference and must outlive
// it.
class MaterialReader {
  public:
    MaterialReader(const std::string& name, ReadContext& context) : name(name), context(context) {}

    // The shader is looked up before any section, since Properties checks each value against its
    // declarations. A property set in two sections is reported at the later one in the order
    // colors, floats, vectors, textures.
    std::shared_ptr<Material> Read(const Json& entry) {
        if (!entry.is_object())
            context.Expected("a material, an object with \"shader\" and its properties", entry);
        CheckKeys(entry, {"shader", "colors", "floats", "vectors", "textures"}, context, "a material");
        // Used when the entry has no "shader" key.
        std::string shaderName = "Lit";
        if (entry.contains("shader")) {
            PointerStep step(context, "shader");
            FieldCodec<std::string>::Read(entry["shader"], shaderName, context);
            shader = Shaders::Find(shaderName);
            if (shader == nullptr)
                context.Fail("no shader is declared as " + Quoted(shaderName) +
                             "; the built-in ones are Lit, Unlit, Sprite and Particle, and others are "
                             "declared with Shaders::Declare before the library is loaded");
        } else {
            shader = Shaders::Find(shaderName);
        }
        auto material = std::make_shared<Material>(shaderName, name);
        // The first kind listed is the one the error message names; the others are accepted as
        // well. Colours and vectors are both four floats, so each section takes properties
        // declared as either.
        Properties(entry, "colors", {MaterialPropertyKind::Color, MaterialPropertyKind::Vector},
                   [&](const std::string& property, const Json& value) {
                       glm::vec4 color;
                       FieldCodec<glm::vec4>::Read(value, color, context);
                       material->SetColor(property, color);
                   });
        Properties(entry, "floats", {MaterialPropertyKind::Float},
                   [&](const std::string& property, const Json& value) {
                       material->SetFloat(property, detail::ReadFloat(value, context));
                   });
        Properties(entry, "vectors", {MaterialPropertyKind::Vector, MaterialPropertyKind::Color},
                   [&](const std::string& property, const Json& value) {
                       glm::vec4 vector;
                       FieldCodec<glm::vec4>::Read(value, vector, context);
                       material->SetVector(property, vector);
                   });
        Properties(
            entry, "textures", {MaterialPropertyKind::Texture},
            [&](const std::string& property, const Json& value) { Texture(*material, property, value); });
        return material;
    }

  private:
    // Each property of the section `key`, checked against the shader's declared kind and
    // against being set twice.
    template <class F>
    void Properties(const Json& entry, const char* key, std::initializer_list<MaterialPropertyKind> kinds,
                    F&& set) {
        if (!entry.contains(key)) return;
        PointerStep step(context, key);
        const Json& section = entry[key];
        if (!section.is_object()) context.Expected("an object of properties by name", section);
        for (const auto& [property, value] : section.items()) {
            PointerStep propertyStep(context, property);
            if (property.empty()) context.Fail("a property needs a name; the key is empty");
            // `seen` spans all four sections. A JSON object holds a name once, so what this
            // catches is the same name in two sections, such as "colors" and "vectors".
            if (!seen.insert(property).second)
                context.Fail("the property " + Quoted(property) + " is set twice in this material");
            // A property the shader does not declare passes without a kind check and is still set
            // on the material. A declared one must fit: a Texture property under "floats" is
            // refused.
            if (const std::optional<MaterialPropertyKind> declared = DeclaredKind(property)) {
                bool fits = false;
                for (MaterialPropertyKind kind : kinds)
                    fits = fits || kind == *declared;
                if (!fits)
                    context.Fail("the shader " + Quoted(shader->name) + " declares " + Quoted(property) +
                                 " as " + KindName(*declared) + ", not as " + KindName(*kinds.begin()));
            }
            set(property, value);
        }
    }

    // Needs `shader` to be set. Nothing is returned for a name the shader does not declare, which
    // Properties takes as no restriction.
    std::optional<MaterialPropertyKind> DeclaredKind(const std::string& property) const {
        for (const ShaderProperty& p : shader->properties)
            if (p.name == property) return p.kind;
        return std::nullopt;
    }

    // "name" or {"texture": name, "offset": [u, v], "scale": [u, v]}, any part left out.
    void Texture(Material& material, const std::string& property, const Json& value) {
        // The short form sets the name alone and leaves the offset and scale as the material has
        // them.
        if (value.is_string()) {
            material.SetTexture(property, value.get<std::string>());
            return;
        }
        if (!value.is_object())
            context.Expected("a texture name, or {\"texture\": name, \"offset\": [u, v], \"scale\": [u, v]}",
                             value);
        CheckKeys(value, {"texture", "offset", "scale"}, context, "a texture");
        // Starts from the material's present values, so a part left out of the object is written
        // back unchanged below.
        std::string texture = material.GetTexture(property);
        glm::vec2 offset = material.GetTextureOffset(property), scale = material.GetTextureScale(property);
        if (value.contains("texture")) {
            PointerStep step(context, "texture");
            FieldCodec<std::string>::Read(value["texture"], texture, context);
        }
        if (value.contains("offset")) {
            PointerStep step(context, "offset");
            FieldCodec<glm::vec2>::Read(value["offset"], offset, context);
        }
        if (value.contains("scale")) {
            PointerStep step(context, "scale");
            FieldCodec<glm::vec2>::Read(value["scale"], scale, context);
        }
        material.SetTexture(property, texture);
        material.SetTextureOffset(property, offset);
        material.SetTextureScale(property, scale);
    }

    const std::string& name;
    ReadContext& context;
    // Set by Read before the first call to Properties, which dereferences it.
    const ShaderInfo* shader = nullptr;
    std::set<std::string> seen;
};

// The caller has made sure that `entry` is an object with a "primitive" key.
std::shared_ptr<Mesh> ReadPrimitive(const std::string& name, const Json& entry, ReadContext& context) {
    CheckKeys(entry, {"primitive", "scale"}, context, "a built-in mesh");
    std::optional<PrimitiveType> type;
    {
        // The enclosing block ends this step before "scale" is read; otherwise errors in the scale
        // would be placed under "primitive".
        PointerStep step(context, "primitive");
        const Json& primitive = entry["primitive"];
        std::string names;
        // One pass both looks for the match and gathers the names for the message. A value that is
        // not a string matches nothing and so gets the same message as an unknown shape.
        for (PrimitiveType t : kPrimitives) {
            names += (names.empty() ? "" : ", ") + Quoted(PrimitiveName(t));
            if (primitive.is_string() && primitive.get_ref<const std::string&>() == PrimitiveName(t))
                type = t;
        }
        if (!type) context.Expected("one of " + names, primitive);
    }
    glm::vec3 scale(1.0f);
    if (entry.contains("scale")) {
        PointerStep step(context, "scale");
        FieldCodec<glm::vec3>::Read(entry["scale"], scale, context);
        // Also protects the division by `scale` below, where a zero would give infinite or
        // undefined normals.
        if (scale.x <= 0.0f || scale.y <= 0.0f || scale.z <= 0.0f)
            context.Fail(
                "a mesh scale takes three numbers above 0 (a mirrored or flat mesh turns its faces)");
    }
    std::shared_ptr<Mesh> mesh = Mesh::CreatePrimitive(*type);
    mesh->name = name;
    // With scale (2, 1, 1), a normal of (0.707, 0.707, 0) is divided to (0.354, 0.707, 0) and
    // normalized to (0.447, 0.894, 0). It leans towards y, as the face does once it is stretched
    // along x.
    std::vector<glm::vec3> vertices = mesh->vertices(), normals = mesh->normals();
    for (glm::vec3& v : vertices)
        v *= scale;
    // Normals stretch by the inverse scale to stay square to the stretched faces.
    for (glm::vec3& n : normals)
        n = glm::normalize(n / scale);
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    return mesh;
}

// A list of [x, y, z] (or [u, v]) items: a JSON array of them, or packed, the base64 of their
// little-endian floats one item after another (packed_numbers.h).
template <int N>
std::vector<glm::vec<N, float>> ReadItems(const Json& value, ReadContext& context) {
    std::vector<glm::vec<N, float>> items;
    // Anything but a string goes to the ordinary vector codec, which also reports a value that is
    // no array.
    if (!value.is_string()) {
        FieldCodec<std::vector<glm::vec<N, float>>>::Read(value, items, context);
        return items;
    }
    const std::optional<std::vector<float>> floats = UnpackFloats(value.get_ref<const std::string&>());
    // With N = 3, 12 floats make 4 items and 10 are refused. Zero floats pass as an empty list, so
    // a caller that needs items must check for that, as ReadInline does for vertices.
    if (!floats || floats->size() % N != 0)
        context.Expected(std::string("an array of items of ") + std::to_string(N) +
                             " numbers, or the base64 of their finite little-endian 32-bit floats",
                         value);
    items.resize(floats->size() / N);
    // Component k of item i is float i * N + k: with N = 3, the y of item 2 is float 7.
    for (size_t i = 0; i < items.size(); ++i)
        for (int k = 0; k < N; ++k)
            items[i][k] = (*floats)[i * N + static_cast<size_t>(k)];
    return items;
}

// Valid indices run from 0 to count - 1: with 8 vertices, 7 passes and 8 fails.
void CheckIndex(uint32_t index, size_t count, ReadContext& context) {
    if (index >= count)
        context.Fail("the vertex index " + std::to_string(index) + " is past the last vertex (the mesh has " +
                     std::to_string(count) + ")");
}

// Vertex indices: a JSON array, or packed, the base64 of little-endian 16-bit unsigned integers.
std::vector<uint32_t> ReadTriangles(const Json& list, size_t count, ReadContext& context) {
    const char* expected = "an array of vertex indices, three for each triangle";
    std::vector<uint32_t> triangles;
    // Packed indices have 16 bits and reach vertex 65535 at most; a triangle that uses a later
    // vertex needs the array form.
    if (list.is_string()) {
        const std::optional<std::vector<uint16_t>> packed = UnpackUint16(list.get_ref<const std::string&>());
        if (!packed || packed->empty() || packed->size() % 3 != 0)
            context.Expected(std::string(expected) + ", or the base64 of their little-endian 16-bit integers",
                             list);
        // Widens each 16-bit index to the 32 bits the mesh takes.
        triangles.assign(packed->begin(), packed->end());
    } else {
        if (!list.is_array() || list.empty() || list.size() % 3 != 0) context.Expected(expected, list);
        triangles.reserve(list.size());
        // Each index is checked as soon as it is read, so the first bad entry, of the wrong type
        // or out of range, is the one reported.
        for (size_t i = 0; i < list.size(); ++i) {
            PointerStep item(context, i);
            triangles.push_back(detail::ReadUnsigned(list[i], context));
            CheckIndex(triangles.back(), count, context);
        }
        return triangles;
    }
    // Only the packed form gets here. The position in an error counts unpacked indices, not
    // characters of the base64 text.
    for (size_t i = 0; i < triangles.size(); ++i) {
        PointerStep item(context, i);
        CheckIndex(triangles[i], count, context);
    }
    return triangles;
}

// Triangles are checked against the vertex count, and so are normals and uvs, which makes
// "vertices" the first section to read whatever the order in the file.
std::shared_ptr<Mesh> ReadInline(const std::string& name, const Json& entry, ReadContext& context) {
    CheckKeys(entry, {"vertices", "triangles", "normals", "uvs"}, context, "a mesh");
    for (const char* key : {"vertices", "triangles"})
        if (!entry.contains(key))
            context.Fail(std::string("a mesh needs \"") + key +
                         "\" (or \"primitive\", the name of a built-in shape)");
    auto mesh = std::make_shared<Mesh>(name);
    std::vector<glm::vec3> vertices;
    {
        PointerStep step(context, "vertices");
        vertices = ReadItems<3>(entry["vertices"], context);
        if (vertices.empty()) context.Fail("a mesh needs at least one vertex");
    }
    // Taken before the move below, which leaves `vertices` without its contents.
    const size_t count = vertices.size();
    mesh->SetVertices(std::move(vertices));
    {
        PointerStep step(context, "triangles");
        mesh->SetTriangles(ReadTriangles(entry["triangles"], count, context));
    }
    if (entry.contains("normals")) {
        PointerStep step(context, "normals");
        std::vector<glm::vec3> normals = ReadItems<3>(entry["normals"], context);
        if (normals.size() != count)
            context.Fail("a mesh takes one normal per vertex: " + std::to_string(count) + ", not " +
                         std::to_string(normals.size()));
        mesh->SetNormals(std::move(normals));
    } else {
        // Has to follow SetVertices and SetTriangles, as the normals are worked out from the
        // faces.
        mesh->RecalculateNormals();
    }
    // Without "uvs" the mesh is returned with none set here.
    if (entry.contains("uvs")) {
        PointerStep step(context, "uvs");
        std::vector<glm::vec2> uvs = ReadItems<2>(entry["uvs"], context);
        if (uvs.size() != count)
            context.Fail("a mesh takes one uv per vertex: " + std::to_string(count) + ", not " +
                         std::to_string(uvs.size()));
        mesh->SetUVs(std::move(uvs));
    }
    return mesh;
}

// The "primitive" key alone picks the form. An entry with both "primitive" and "vertices" goes to
// ReadPrimitive, whose key check then refuses "vertices".
std::shared_ptr<Mesh> ReadMesh(const std::string& name, const Json& entry, ReadContext& context) {
    if (!entry.is_object())
        context.Expected(
            "a mesh: {\"primitive\": shape, \"scale\": [x, y, z]} or its \"vertices\" and \"triangles\"",
            entry);
    return entry.contains("primitive") ? ReadPrimitive(name, entry, context)
                                       : ReadInline(name, entry, context);
}

// Only a plain relative path can name a file that is simply not there; the rest is Resolve's to refuse.
bool IsMissing(std::string_view path) {
    // False means "not known to be missing": the caller goes on to read the path, and any
    // complaint comes from there.
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) return false;
    const std::filesystem::path relative(path);
    if (relative.is_absolute()) return false;
    for (const auto& part : relative)
        if (part == "..") return false;
    std::error_code error;
    // symlink_status does not follow a link at the end of the path, so a link to a file that is
    // gone counts as present. The error_code overload keeps a failed query from throwing; a
    // failure such as denied access does not yield not_found.
    return std::filesystem::symlink_status(ContentRoot::Get() / relative, error).type() ==
           std::filesystem::file_type::not_found;
}

// Logs the error and returns it in a result that lists no assets.
AssetLibraryResult Refused(const std::string& error) {
    LogError(error);
    AssetLibraryResult result;
    result.error = error;
    return result;
}

}  // namespace

// `file` serves to name the document in messages; it is not opened here.
AssetLibraryResult LoadAssetLibraryDocument(const Json& document, const std::string& file) {
    // Finished assets wait here. If the last mesh is bad, these lists are dropped on return and
    // the materials read before it never reach Assets.
    std::vector<std::pair<std::string, std::shared_ptr<Material>>> materials;
    std::vector<std::pair<std::string, std::shared_ptr<Mesh>>> meshes;
    try {
        ReadContext context(file);
        if (!document.is_object())
            context.Expected("an asset library: an object with \"materials\" and \"meshes\"", document);
        CheckKeys(document, {"version", "materials", "meshes"}, context, "an asset library");
        if (document.contains("version")) {
            PointerStep step(context, "version");
            const Json& version = document["version"];
            // The type test comes first because get would throw on a string and would turn 1.5
            // into 1. Both "1" and 1.0 are refused.
            if (!version.is_number_integer() || version.get<int64_t>() != kFormatVersion)
                context.Expected("the format version " + std::to_string(kFormatVersion), version);
        }
        ForEachNamed(document, "materials", context, [&](const std::string& name, const Json& entry) {
            materials.emplace_back(name, MaterialReader(name, context).Read(entry));
        });
        ForEachNamed(document, "meshes", context, [&](const std::string& name, const Json& entry) {
            meshes.emplace_back(name, ReadMesh(name, entry, context));
        });
    } catch (const ContentError& e) {
        // A ContentError's text is passed on as it is; other exceptions, such as those of the JSON
        // library, get the file name put in front.
        return Refused(e.what());
    } catch (const std::exception& e) {
        return Refused(file + ": " + e.what());
    }
    // Reading is over, so no content error can leave the library half registered from here on.
    AssetLibraryResult result;
    // Only the asset is moved out; the name is still needed for the result, which lists names in
    // the order they are registered.
    for (auto& [name, material] : materials) {
        Assets::AddMaterial(name, std::move(material));
        result.materials.push_back(name);
    }
    for (auto& [name, mesh] : meshes) {
        Assets::AddMesh(name, std::move(mesh));
        result.meshes.push_back(name);
    }
    return result;
}

AssetLibraryResult LoadAssetLibrary(std::string_view path) {
    // A missing library is not an error: the result is empty and nothing is logged.
    if (IsMissing(path)) return {};
    // The catch is for ReadContentJson. LoadAssetLibraryDocument has already turned its own errors
    // into a result, so a refusal is logged once.
    try {
        return LoadAssetLibraryDocument(ReadContentJson(path), std::string(path));
    } catch (const ContentError& e) {
        return Refused(e.what());
    }
}

}  // namespace engine
