// How content names a material or a mesh: by its name in Assets, or null for none.
//
//   "sharedMaterials": ["Soap Pink", "Default"]      materials, built in or from the asset library
//   "sharedMesh": "Cube"                              a built-in mesh or one from the asset library
//
// A name Assets does not know is refused, with the names it does know. The asset must be in
// Assets when the content is read (load the asset library first, see asset_library.h); the
// field then holds a share of it. A clone shares the same asset, as the original does; a
// renderer's own material instance or a filter's own mesh is shared by the clone too until the
// clone asks for one of its own.
#pragma once

#include <memory>

#include "platform/content/field_codec.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace engine {

template <>
struct FieldCodec<std::shared_ptr<Material>> {
    static std::string Expected() { return "the name of a material, or null for none"; }
    static void Read(const Json& value, std::shared_ptr<Material>& out, ReadContext& context);
    static void Copy(const std::shared_ptr<Material>& from, std::shared_ptr<Material>& to, CopyContext&) {
        to = from;
    }
};

template <>
struct FieldCodec<std::shared_ptr<Mesh>> {
    static std::string Expected() { return "the name of a mesh (\"Cube\", ...), or null for none"; }
    static void Read(const Json& value, std::shared_ptr<Mesh>& out, ReadContext& context);
    static void Copy(const std::shared_ptr<Mesh>& from, std::shared_ptr<Mesh>& to, CopyContext&) {
        to = from;
    }
};

}  // namespace engine
