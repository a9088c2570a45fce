// MeshFilter: the component that says which mesh its object's MeshRenderer draws.
//
// `sharedMesh` may be shared with other objects (usually a built-in or registered mesh from
// Assets). mesh() gives this object a mesh of its own, for code that edits geometry (slicing,
// deforming): the first call copies the shared mesh into a new one named "<name> (Instance)"
// and puts it into `sharedMesh`; later calls return the same copy while it stays there.
#pragma once

#include <memory>

#include "platform/render/mesh.h"
#include "platform/scene/component.h"

namespace engine {

class MeshFilter : public Component {
  public:
    /// The mesh drawn; may be empty. Content and code may write it directly.
    std::shared_ptr<Mesh> sharedMesh;

    /// This object's own copy of the mesh, made on first use (an empty mesh when there was none).
    std::shared_ptr<Mesh> mesh();
    /// True when `sharedMesh` is this filter's own copy.
    bool HasMeshInstance() const { return sharedMesh != nullptr && sharedMesh == ownMesh.lock(); }

  private:
    // Weak, so a copy put out of `sharedMesh` goes as soon as nobody else holds it.
    std::weak_ptr<Mesh> ownMesh;
};

}  // namespace engine
