// MeshPack: small meshes laid out one after another in a float texture, corner by corner, so that
// instances of many different meshes draw in one call.
//
// A level's soap is cut into pieces of dozens of different shapes; drawn mesh by mesh, each shape
// would cost a draw call (two, with the shadows). Instead each piece's mesh is packed here, every
// triangle corner as two texels (position and u, normal and v), and the vertex shader reads the
// corners of its instance's mesh by gl_VertexID ("vertex pulling"). Instances are drawn in size
// classes: a draw runs ClassOf(corners) corners for each instance, and the corners past an
// instance's own count collapse to nothing, so one call draws every mesh of a class.
//
// The pack follows its meshes: an edited mesh (a new version) is packed anew, the places of meshes
// nobody holds go dead, and once most of the pack is dead it is laid out again. Upload brings the
// GL texture up to date; everything else needs no GL.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/render/mesh.h"

namespace engine::gfx {

/// Where a mesh lies in the pack: its first corner and how many corners it has (three a triangle).
struct PackedMesh {
    uint32_t first = 0;
    uint32_t corners = 0;
};

class MeshPack {
  public:
    /// Texels per row of the texture; a corner's two texels always share a row.
    static constexpr int kWidth = 1024;
    /// The largest mesh packed, in corners; bigger ones draw from their own buffers.
    static constexpr uint32_t kMaxCorners = 4096;
    /// The corners drawn per instance for a mesh of `corners`: the next power of two from 64.
    static uint32_t ClassOf(uint32_t corners);

    MeshPack() = default;
    ~MeshPack();
    MeshPack(const MeshPack&) = delete;
    MeshPack& operator=(const MeshPack&) = delete;

    /// Where `mesh` lies, current with its version, packing it first if it is not yet; nothing for
    /// a mesh without triangles or with more than kMaxCorners corners.
    std::optional<PackedMesh> Place(const std::shared_ptr<Mesh>& mesh);
    /// Lets go of the meshes nobody holds any more; lays the pack out again when most of it is dead.
    void DropUnused();

    /// Corners laid out so far, live and dead.
    uint32_t corners() const { return static_cast<uint32_t>(texels.size() / 8); }
    /// The texels, four floats each, kWidth to a row.
    const std::vector<float>& data() const { return texels; }

    /// Brings the GL texture up to date with the texels and returns it (needs a current context).
    unsigned Upload();

  private:
    struct Entry {
        std::weak_ptr<Mesh> mesh;
        uint64_t version = 0;
        PackedMesh place;
    };
    PackedMesh Append(const Mesh& mesh);
    void Repack();

    std::unordered_map<const Mesh*, Entry> entries;
    std::vector<float> texels;
    uint32_t deadCorners = 0;
    // The GL texture: its rows, and how many texels it holds as they are now.
    unsigned texture = 0;
    int textureRows = 0;
    int uploaded = 0;
};

}  // namespace engine::gfx
