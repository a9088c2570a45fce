/*
 * Keeps one process-wide registry of shared meshes and materials by name and serves lookups,
 * additions and removals on it. The first call that reaches Table() builds the registry and fills
 * it with the built-ins. The built-in meshes and the default material are also held outside the
 * name tables, so replacing or removing a name leaves them untouched. Reset runs the same fill
 * again, and the process reset hook at the end calls it.
 */
#include "platform/render/assets.h"

#include <algorithm>
#include <map>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "platform/base/process_reset.h"

namespace engine {

namespace {

// Looked up by a string_view without making a string: every mesh renderer a level loads names its
// mesh and materials, thousands of lookups per level.
struct NameHash {
    using is_transparent = void;
    // Equal text must hash alike whether it comes as a std::string key or a string_view; the
    // standard library guarantees that it does.
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};

template <class Asset>
using NameTable = std::unordered_map<std::string, std::shared_ptr<Asset>, NameHash, std::equal_to<>>;

struct Registry {
    NameTable<Mesh> meshes;
    NameTable<Material> materials;
    std::map<PrimitiveType, std::shared_ptr<Mesh>> builtinMeshes;
    std::shared_ptr<Material> defaultMaterial;

    Registry() { Fill(); }

    void Fill() {
        // Emptied first because emplace keeps an entry that is already there: content's own "Cube"
        // would otherwise survive a reset.
        meshes.clear();
        materials.clear();
        for (PrimitiveType type : {PrimitiveType::Cube, PrimitiveType::Sphere, PrimitiveType::Plane,
                                   PrimitiveType::Quad, PrimitiveType::Cylinder}) {
            builtinMeshes[type] = Mesh::CreatePrimitive(type);
            // Shares the object in builtinMeshes, so both lookups give the same mesh until content
            // takes over the name.
            meshes.emplace(std::string(PrimitiveName(type)), builtinMeshes[type]);
        }
        defaultMaterial = std::make_shared<Material>("Lit", "Default");
        materials.emplace("Default", defaultMaterial);
        // The pairs read name then shader, while Material takes the shader first.
        for (auto [name, shader] :
             {std::pair{"Default-Sprite", "Sprite"}, std::pair{"Default-Particle", "Particle"},
              std::pair{"Default-Line", "Unlit"}})
            materials.emplace(name, std::make_shared<Material>(shader, name));
    }
};

Registry& Table() {
    static Registry registry;
    return registry;
}

template <class Map>
typename Map::mapped_type Lookup(const Map& map, std::string_view name) {
    auto it = map.find(name);
    return it == map.end() ? nullptr : it->second;
}

// In name order, as messages list them.
template <class Map>
std::vector<std::string> Keys(const Map& map) {
    std::vector<std::string> keys;
    for (const auto& [name, value] : map)
        keys.push_back(name);
    // The hash tables iterate in no defined order.
    std::sort(keys.begin(), keys.end());
    return keys;
}

}  // namespace

std::shared_ptr<Mesh> Assets::FindMesh(std::string_view name) {
    return Lookup(Table().meshes, name);
}

std::shared_ptr<Mesh> Assets::BuiltinMesh(PrimitiveType type) {
    return Table().builtinMeshes.at(type);
}

void Assets::AddMesh(std::string name, std::shared_ptr<Mesh> mesh) {
    Table().meshes.insert_or_assign(std::move(name), std::move(mesh));
}

bool Assets::RemoveMesh(std::string_view name) {
    auto& meshes = Table().meshes;
    // Found first and erased by iterator, because erasing by a string_view key needs C++23.
    auto it = meshes.find(name);
    if (it == meshes.end()) return false;
    meshes.erase(it);
    return true;
}

std::shared_ptr<Material> Assets::FindMaterial(std::string_view name) {
    return Lookup(Table().materials, name);
}

void Assets::AddMaterial(std::string name, std::shared_ptr<Material> material) {
    Table().materials.insert_or_assign(std::move(name), std::move(material));
}

bool Assets::RemoveMaterial(std::string_view name) {
    auto& materials = Table().materials;
    auto it = materials.find(name);
    if (it == materials.end()) return false;
    materials.erase(it);
    return true;
}

const std::shared_ptr<Material>& Assets::DefaultMaterial() {
    // The reference is to the registry's own slot, so after a Reset it reads the new material;
    // copy the pointer to keep the old one.
    return Table().defaultMaterial;
}

std::vector<std::string> Assets::MeshNames() {
    return Keys(Table().meshes);
}

std::vector<std::string> Assets::MaterialNames() {
    return Keys(Table().materials);
}

void Assets::Reset() {
    Table().Fill();
}

}  // namespace engine

namespace {
// The built-in meshes and materials only: a run loads its asset library afresh.
[[maybe_unused]] const bool kResetsAssets =
    engine::AddProcessReset("assets", [] { engine::Assets::Reset(); });
}  // namespace
