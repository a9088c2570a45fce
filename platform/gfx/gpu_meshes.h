// GpuMeshes: the vertex and index buffers of every mesh drawn, uploaded on first use and again
// whenever the mesh's version moves on (a sliced or deformed mesh), dropped once the mesh is gone.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/render/mesh.h"

namespace engine::gfx {

/// One uploaded mesh: a vertex array with positions (location 0), normals (1) and uvs (2).
struct GpuMesh {
    unsigned vertexArray = 0;
    unsigned vertexBuffer = 0;
    unsigned indexBuffer = 0;
    int indexCount = 0;
};

class GpuMeshes {
  public:
    GpuMeshes() = default;
    ~GpuMeshes();
    GpuMeshes(const GpuMeshes&) = delete;
    GpuMeshes& operator=(const GpuMeshes&) = delete;

    /// The uploaded form of `mesh`, current with its version.
    const GpuMesh& Get(const std::shared_ptr<Mesh>& mesh);
    /// Frees the buffers of meshes nobody holds any more.
    void DropUnused();

  private:
    struct Entry {
        std::weak_ptr<Mesh> mesh;
        uint64_t version = 0;
        GpuMesh gpu;
    };
    static void Upload(const Mesh& mesh, GpuMesh& gpu);
    static void Free(GpuMesh& gpu);

    std::unordered_map<const Mesh*, Entry> entries;
};

}  // namespace engine::gfx
