// TidyPieceMesh: the mesh of a cut soap piece, as few vertices and triangles as its shape needs.
//
// Cutting a bar slice after slice leaves each slice carrying the fragments the earlier cuts made
// of the long side triangles: flat faces split into fans of slivers, the same corner several times.
// A piece of soap is convex, so each flat face (the triangles lying in one plane) is one convex
// polygon: its outline is kept, points in the middle of a straight edge are dropped, and it is
// laid out again as a fan. Vertices with the same place and normal become one, so the rounded
// sides stay smooth and the flat cuts stay sharp. The result is in a fixed order (vertices by
// place, faces by their first corner), so two pieces of the same shape come out the same, vertex
// for vertex. A piece whose faces cannot be laid out again so (it is not quite convex, or two
// corners lie a hair apart) keeps the triangles it was cut with, only welded: right, if larger.
#pragma once

#include <memory>

namespace engine {
class Mesh;
}

/// The tidied copy of `piece` (positions and normals; uvs are dropped).
std::shared_ptr<engine::Mesh> TidyPieceMesh(const engine::Mesh& piece);
