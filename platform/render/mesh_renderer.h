// MeshRenderer: draws the mesh of its object's MeshFilter with its materials (see Renderer).
#pragma once

#include "platform/render/renderer.h"

namespace engine {

class MeshFilter;

class MeshRenderer : public Renderer {
  public:
    /// The mesh's bounds carried into world space by the object's transform; a zero box at the
    /// object's position without a MeshFilter or mesh.
    Bounds bounds() const override;
    /// The mesh's own (local) bounds; a zero box without a mesh.
    Bounds localBounds() const;
};

}  // namespace engine
