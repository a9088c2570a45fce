// Mesh: triangle geometry shared by the renderers that draw it.
//
// A mesh is an asset: held by std::shared_ptr and alive as long as a mesh filter, the asset
// registry (Assets) or anyone else holds it. Editing a shared mesh changes every object that
// draws it; MeshFilter::mesh() gives an object a copy of its own to edit.
//
// Geometry, in the mesh's local space (world units):
//   vertices   positions;
//   normals    unit normals, one per vertex (or none);
//   uvs        texture coordinates, one per vertex (or none): (0, 0) is the texture's
//              bottom-left corner, u runs right and v up;
//   triangles  three vertex indices per triangle. A triangle's front is the side its corners
//              run counter-clockwise on, looked at with +y up and the view's right to the right
//              (for a quad facing -z, seen from a camera at -z looking along +z).
// Set the vertices first: changing their count drops normals, uvs and triangles, which no
// longer fit. Setting the vertices recomputes the bounds.
//
// Built-in shapes (CreatePrimitive, or by name from Assets), centred on the origin:
//   Cube      1 x 1 x 1, 24 vertices (4 per face, flat normals);
//   Sphere    radius 0.5, 24 segments around y, 16 rings from pole to pole;
//   Plane     10 x 10 in the xz plane facing +y, 10 x 10 cells;
//   Quad      1 x 1 in the xy plane facing -z (towards a camera with no rotation);
//   Cylinder  radius 0.5, height 2 along y, 24 segments, flat caps.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/base/bounds.h"

namespace engine {

enum class PrimitiveType { Cube, Sphere, Plane, Quad, Cylinder };

/// "Cube", "Sphere", "Plane", "Quad", "Cylinder": the built-in mesh names.
std::string_view PrimitiveName(PrimitiveType type);

class Mesh {
  public:
    Mesh() = default;
    explicit Mesh(std::string name) : name(std::move(name)) {}

    /// A new mesh holding one built-in shape, named after it.
    static std::shared_ptr<Mesh> CreatePrimitive(PrimitiveType type);

    /// Shown in logs; content refers to registered meshes by their registry name.
    std::string name;

    const std::vector<glm::vec3>& vertices() const { return positions; }
    const std::vector<glm::vec3>& normals() const { return normalList; }
    const std::vector<glm::vec2>& uvs() const { return uvList; }
    const std::vector<uint32_t>& triangles() const { return indices; }
    int vertexCount() const { return static_cast<int>(positions.size()); }
    int triangleCount() const { return static_cast<int>(indices.size() / 3); }

    /// Replaces the positions and recomputes the bounds. A different count than before also
    /// clears normals, uvs and triangles.
    void SetVertices(std::vector<glm::vec3> vertices);
    /// Replaces the normals: one per vertex, or none. Any other count throws InvalidOperationError.
    void SetNormals(std::vector<glm::vec3> normals);
    /// Replaces the uvs: one per vertex, or none. Any other count throws InvalidOperationError.
    void SetUVs(std::vector<glm::vec2> uvs);
    /// Replaces the triangles. A count that is not a multiple of 3 throws InvalidOperationError,
    /// an index outside the vertices OutOfRangeError; either way the mesh is left as it was.
    void SetTriangles(std::vector<uint32_t> triangles);
    /// Removes all geometry.
    void Clear();

    /// Box around the vertices in local space, as of the last SetVertices or RecalculateBounds.
    const Bounds& bounds() const { return box; }
    void RecalculateBounds();
    /// Smooth normals: each vertex gets the normalised sum of its triangles' front normals
    /// weighted by their area (vertices on no triangle get (0, 1, 0)). Split vertices keep hard edges.
    void RecalculateNormals();

    /// Goes up by one on every change, so a renderer can tell when to upload the mesh again.
    uint64_t version() const { return changes; }

  private:
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normalList;
    std::vector<glm::vec2> uvList;
    std::vector<uint32_t> indices;
    Bounds box;
    uint64_t changes = 0;
};

}  // namespace engine
