/*
 * Answers bounds queries from the mesh of the object's MeshFilter, looked up on each call, so a
 * swapped mesh counts at once.
 */
#include "platform/render/mesh_renderer.h"

#include "platform/render/mesh_filter.h"
#include "platform/scene/game_object.h"

namespace engine {

Bounds MeshRenderer::localBounds() const {
    const MeshFilter* filter = gameObject().GetComponent<MeshFilter>();
    return filter && filter->sharedMesh ? filter->sharedMesh->bounds() : Bounds{};
}

Bounds MeshRenderer::bounds() const {
    const MeshFilter* filter = gameObject().GetComponent<MeshFilter>();
    if (filter == nullptr || filter->sharedMesh == nullptr) return Renderer::bounds();
    // Transforms the stored box, not the vertices, so the cost does not grow with the mesh.
    return filter->sharedMesh->bounds().Transformed(transform().localToWorldMatrix());
}

}  // namespace engine
