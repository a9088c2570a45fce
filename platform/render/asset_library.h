// The asset library: the named materials and meshes content defines, read from one file in the
// content folder (assets.json; the format is in docs/scene-format.md) into Assets, where scene
// and prefab fields find them by name (see asset_codecs.h).
//
//   AssetLibraryResult assets = LoadAssetLibrary("assets.json");   // before loading scenes
//   if (!assets.ok()) { /* assets.error says why; it is in the log too */ }
//
// A library is taken whole or not at all: a refused file adds nothing to Assets. A missing file
// is no error, it just defines nothing. Names replace what Assets held under them (built-in
// names too), so loading the library again after an edit updates it; renderers holding the old
// assets keep them. Shaders a material names must be declared (Shaders::Declare) before.
// Nothing here throws.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/content/json.h"

namespace engine {

struct AssetLibraryResult {
    /// The names added, in file order; empty when refused or missing.
    std::vector<std::string> materials;
    std::vector<std::string> meshes;
    /// Why the file was refused ("assets.json: /materials/Soap/colors/_BaseColor: expected ...");
    /// empty on success.
    std::string error;

    bool ok() const { return error.empty(); }
};

/// Reads the library file `path` (relative to the content root) into Assets.
AssetLibraryResult LoadAssetLibrary(std::string_view path = "assets.json");

/// The same for a library already read; `file` names it in messages.
AssetLibraryResult LoadAssetLibraryDocument(const Json& document, const std::string& file);

}  // namespace engine
