/*
 * Turns a name or null in content JSON into a shared material or mesh. Both Read functions pass
 * their Assets lookup and their list of known names to one template, ReadNamed, and assign the
 * field only once it returns, so a refused value leaves the field as it was.
 */
#include "platform/render/asset_codecs.h"

#include <string>
#include <vector>

#include "platform/render/assets.h"

namespace engine {

namespace {

// Gives "A, B" for the names A and B, and an empty string for no names.
std::string NameList(const std::vector<std::string>& names) {
    std::string list;
    for (const std::string& name : names)
        list += (list.empty() ? "" : ", ") + name;
    return list;
}

// The asset `value` names, through `find`; null gives nullptr. `expected` is only called for a
// message: a level reads thousands of these.
template <class Asset, class Find, class Names>
std::shared_ptr<Asset> ReadNamed(const Json& value, ReadContext& context, std::string (*expected)(),
                                 const char* kind, const char* kinds, Find find, Names names) {
    if (value.is_null()) return nullptr;
    // Has to leave by exception: get_ref below needs a string.
    if (!value.is_string()) context.Expected(expected(), value);
    const std::string& name = value.get_ref<const std::string&>();
    std::shared_ptr<Asset> asset = find(name);
    // The full name list is built only on this failing path.
    if (asset == nullptr)
        context.Fail(std::string("no ") + kind + " is called " + Quoted(name) + "; the " + kinds +
                     " known are: " + NameList(names()));
    return asset;
}

}  // namespace

void FieldCodec<std::shared_ptr<Material>>::Read(const Json& value, std::shared_ptr<Material>& out,
                                                 ReadContext& context) {
    out = ReadNamed<Material>(value, context, &Expected, "material", "materials", &Assets::FindMaterial,
                              &Assets::MaterialNames);
}

void FieldCodec<std::shared_ptr<Mesh>>::Read(const Json& value, std::shared_ptr<Mesh>& out,
                                             ReadContext& context) {
    out = ReadNamed<Mesh>(value, context, &Expected, "mesh", "meshes", &Assets::FindMesh, &Assets::MeshNames);
}

}  // namespace engine
