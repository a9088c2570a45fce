// CutMesh: cuts a triangle mesh by a plane into two closed parts.
//
// Each triangle goes whole to the side it lies on or is split where the plane crosses it (new
// vertices take interpolated normals and uvs). Each part is then closed over the cut by a flat
// cap: its triangles face away from the part (the positive part's cap along -normal, the
// negative part's along +normal), with normals to match when the mesh has normals and uvs
// projected from the plane when it has uvs. Points within a small tolerance of the plane count
// as on it, so a plane through vertices or along edges makes no slivers.
//
// Caps are made for every closed outline the cut leaves. An outline inside another (the cut
// through a ring) is capped as a filled shape too; soap pieces are solid and never have one.
#pragma once

#include <memory>
#include <optional>

#include "platform/base/plane.h"
#include "platform/render/mesh.h"

namespace engine {

/// The two parts of a cut mesh.
struct MeshCut {
    /// What lies on the side the plane's normal points to.
    std::shared_ptr<Mesh> positive;
    /// What lies on the other side.
    std::shared_ptr<Mesh> negative;
};

/// Cuts `mesh` by `plane`, both in the mesh's local space. Empty when the plane does not pass
/// through the mesh (everything lies on one side, or on the plane itself).
std::optional<MeshCut> CutMesh(const Mesh& mesh, const Plane& plane);

}  // namespace engine
