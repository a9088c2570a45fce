/*
 * Swaps a filter's shared mesh for a private copy on first request.
 */
#include "platform/render/mesh_filter.h"

namespace engine {

std::shared_ptr<Mesh> MeshFilter::mesh() {
    if (HasMeshInstance()) return sharedMesh;
    auto copy = sharedMesh ? std::make_shared<Mesh>(*sharedMesh) : std::make_shared<Mesh>();
    copy->name = (sharedMesh ? sharedMesh->name : std::string("Mesh")) + " (Instance)";
    ownMesh = copy;
    // This strong reference keeps the copy alive after the call; `ownMesh` alone would let it
    // expire.
    sharedMesh = copy;
    return copy;
}

}  // namespace engine
