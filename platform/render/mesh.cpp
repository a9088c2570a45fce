/*
 * Builds the built-in shapes and guards the vertex data of a mesh. CreatePrimitive gathers
 * positions, normals, uvs and triangles in a ShapeBuilder, then hands them to the mesh through the
 * same checked setters other callers use. Vertices must be set first: the other lists are checked
 * against their count, and a new count drops those lists. Setters that refuse their input throw
 * before changing anything, and each successful change raises the version.
 */
#include "platform/render/mesh.h"

#include <cmath>
#include <utility>

#include <glm/gtc/constants.hpp>

#include "platform/base/errors.h"

namespace engine {

namespace {

// The front normal of triangle (a, b, c) times twice its area (see the winding rule in mesh.h).
glm::vec3 FrontCross(glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    // The order of the operands sets which side is the front: a = (0,0,0), b = (0,1,0), c =
    // (1,0,0) gives (0,0,1), of length 1 for an area of 0.5. Triangle and RecalculateNormals both
    // rely on it.
    return glm::cross(c - a, b - a);
}

// Collects the vertices and triangles of a built-in shape.
struct ShapeBuilder {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    std::vector<uint32_t> indices;

    uint32_t Vertex(glm::vec3 position, glm::vec3 normal, glm::vec2 uv) {
        positions.push_back(position);
        // Callers may pass a normal of another length, as the cylinder's side does with 0.5, but
        // not a zero one, which has no direction.
        normals.push_back(glm::normalize(normal));
        uvs.push_back(uv);
        return static_cast<uint32_t>(positions.size() - 1);
    }

    // Adds a triangle wound so that its front faces the way its vertex normals point; skips
    // triangles without area (the ones that meet at a sphere's poles).
    void Triangle(uint32_t a, uint32_t b, uint32_t c) {
        const glm::vec3 front = FrontCross(positions[a], positions[b], positions[c]);
        // Compares a squared length, so this drops triangles whose doubled area is below 1e-6.
        if (glm::dot(front, front) < 1e-12f) return;
        // Swapping two corners turns the front around, so callers may list corners in either
        // direction as long as the normals are right.
        if (glm::dot(front, normals[a] + normals[b] + normals[c]) < 0.0f) std::swap(b, c);
        indices.insert(indices.end(), {a, b, c});
    }

    // Two triangles over the corners a, b, c, d in order around the quad.
    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        // Both triangles share the diagonal a to c, so the corners must go around the edge and not
        // cross over.
        Triangle(a, b, c);
        Triangle(a, c, d);
    }

    // A rectangular patch facing `normal` whose full edges, seen from the front, are `right`
    // (pointing right) and `up` (pointing up); `cells` by `cells` squares.
    void Patch(glm::vec3 center, glm::vec3 normal, glm::vec3 right, glm::vec3 up, int cells) {
        // Offsets the indices below, so that several patches, such as the six of a cube, can share
        // one builder.
        const uint32_t first = static_cast<uint32_t>(positions.size());
        for (int row = 0; row <= cells; ++row)
            for (int col = 0; col <= cells; ++col) {
                // Runs from 0 to 1 inclusive, which takes cells + 1 vertices a side: 4 vertices
                // for one cell, 121 for 10 by 10.
                const float u = static_cast<float>(col) / cells;
                const float v = static_cast<float>(row) / cells;
                Vertex(center + right * (u - 0.5f) + up * (v - 0.5f), normal, {u, v});
            }
        const auto at = [&](int row, int col) {
            // Vertices lie row by row: with 10 cells, row 2, column 3 is first + 25.
            return first + static_cast<uint32_t>(row * (cells + 1) + col);
        };
        for (int row = 0; row < cells; ++row)
            for (int col = 0; col < cells; ++col)
                Quad(at(row, col), at(row, col + 1), at(row + 1, col + 1), at(row + 1, col));
    }

    void MoveInto(Mesh& mesh) {
        // Must come before the rest: on the still empty mesh, normals or uvs would be refused for
        // a count that does not match.
        mesh.SetVertices(std::move(positions));
        mesh.SetNormals(std::move(normals));
        mesh.SetUVs(std::move(uvs));
        mesh.SetTriangles(std::move(indices));
    }
};

constexpr int kRoundSegments = 24;
constexpr int kSphereRings = 16;

// A unit cube around the origin. Faces do not share corners, since each corner needs a different
// normal per face: 24 vertices and 12 triangles.
void BuildCube(ShapeBuilder& b) {
    const glm::vec3 x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
    // Each face: its normal, and the right and up of a viewer in front of it.
    b.Patch(-z * 0.5f, -z, x, y, 1);
    b.Patch(z * 0.5f, z, -x, y, 1);
    b.Patch(x * 0.5f, x, z, y, 1);
    b.Patch(-x * 0.5f, -x, -z, y, 1);
    b.Patch(y * 0.5f, y, x, z, 1);
    b.Patch(-y * 0.5f, -y, x, -z, 1);
}

// A sphere of radius 0.5 made of 15 rings of 25 vertices, with 24 more vertices at each pole. The
// builder must be empty, because the ring indices below count from 0.
void BuildSphere(ShapeBuilder& b) {
    const float pi = glm::pi<float>();
    // A point on the unit sphere, which doubles as the normal there. The segment is a float
    // because the poles use half steps. Ring 8 is the equator, where segment 0 lies on +x and
    // segment 6 on +z.
    const auto point = [pi](int ring, float seg) {
        const float theta = pi * ring / kSphereRings;  // 0 at the top pole
        const float phi = 2.0f * pi * seg / kRoundSegments;
        return glm::vec3(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
    };
    const auto uv = [](int ring, float seg) {
        // v runs from 1 at the top pole to 0 at the bottom.
        return glm::vec2(seg / kRoundSegments, 1.0f - static_cast<float>(ring) / kSphereRings);
    };
    // Rings between the poles, the seam vertex doubled so the uvs wrap.
    const auto at = [](int ring, int seg) {
        // Ring 1 is the first one stored, so at(1, 0) is 0 and at(2, 0) is 25.
        return static_cast<uint32_t>((ring - 1) * (kRoundSegments + 1) + seg);
    };
    for (int ring = 1; ring < kSphereRings; ++ring)
        for (int seg = 0; seg <= kRoundSegments; ++seg) {
            const glm::vec3 n = point(ring, static_cast<float>(seg));
            b.Vertex(n * 0.5f, n, uv(ring, static_cast<float>(seg)));
        }
    // Joins each ring to the one below, giving 14 bands; the poles are closed separately.
    for (int ring = 1; ring + 1 < kSphereRings; ++ring)
        for (int seg = 0; seg < kRoundSegments; ++seg)
            b.Quad(at(ring, seg), at(ring, seg + 1), at(ring + 1, seg + 1), at(ring + 1, seg));
    // Each pole has one vertex per segment, halfway across it in u.
    for (const int pole : {0, kSphereRings}) {
        const int next = pole == 0 ? 1 : kSphereRings - 1;
        for (int seg = 0; seg < kRoundSegments; ++seg) {
            const float middle = static_cast<float>(seg) + 0.5f;
            const glm::vec3 n = point(pole, middle);
            // The tips of a pole coincide in position but differ in u: segment 0 gets 0.5 / 24,
            // the middle of its triangle's base.
            const uint32_t tip = b.Vertex(n * 0.5f, n, uv(pole, middle));
            // The same corner order serves both poles, because Triangle turns the winding to match
            // the normals.
            b.Triangle(tip, at(next, seg), at(next, seg + 1));
        }
    }
}

// Radius 0.5 and height 2, from y = -1 to 1. The side and caps have separate vertices at the rim,
// so the edge is shaded sharp.
void BuildCylinder(ShapeBuilder& b) {
    const float pi = glm::pi<float>();
    const auto rim = [pi](int seg) {
        const float phi = 2.0f * pi * seg / kRoundSegments;
        return glm::vec2(std::cos(phi), std::sin(phi)) * 0.5f;
    };
    // Side: a bottom and a top row, the seam vertex doubled so the uvs wrap.
    const uint32_t side = static_cast<uint32_t>(b.positions.size());
    for (int seg = 0; seg <= kRoundSegments; ++seg) {
        const glm::vec2 p = rim(seg);
        const float u = static_cast<float>(seg) / kRoundSegments;
        b.Vertex({p.x, -1.0f, p.y}, {p.x, 0.0f, p.y}, {u, 0.0f});
        b.Vertex({p.x, 1.0f, p.y}, {p.x, 0.0f, p.y}, {u, 1.0f});
    }
    for (int seg = 0; seg < kRoundSegments; ++seg) {
        const uint32_t s = side + static_cast<uint32_t>(seg * 2);
        // Each segment adds a bottom vertex and then a top one: s and s + 1 are this column, s + 2
        // and s + 3 the next.
        b.Quad(s, s + 2, s + 3, s + 1);
    }
    // Caps: a fan around a centre vertex; the top seen from above has +z up, the bottom -z.
    for (const float y : {1.0f, -1.0f}) {
        const glm::vec3 normal(0.0f, y, 0.0f);
        const uint32_t centre = b.Vertex({0.0f, y, 0.0f}, normal, {0.5f, 0.5f});
        for (int seg = 0; seg < kRoundSegments; ++seg) {
            const glm::vec2 p = rim(seg);
            // The rim lies within 0.5 of the centre, so the uvs stay in 0..1. Multiplying by y
            // mirrors v on the bottom cap.
            b.Vertex({p.x, y, p.y}, normal, {0.5f + p.x, 0.5f + p.y * y});
        }
        // The modulo closes the fan: segment 23 joins back to rim vertex 0. No doubled seam is
        // needed, as the cap's uvs do not wrap.
        for (int seg = 0; seg < kRoundSegments; ++seg)
            b.Triangle(centre, centre + 1 + static_cast<uint32_t>(seg),
                       centre + 1 + static_cast<uint32_t>((seg + 1) % kRoundSegments));
    }
}

}  // namespace

// Assets registers the built-in meshes under these strings, so changing one changes the name
// content must use.
std::string_view PrimitiveName(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Cube:
            return "Cube";
        case PrimitiveType::Sphere:
            return "Sphere";
        case PrimitiveType::Plane:
            return "Plane";
        case PrimitiveType::Quad:
            return "Quad";
        case PrimitiveType::Cylinder:
            return "Cylinder";
    }
    return "Unknown";
}

std::shared_ptr<Mesh> Mesh::CreatePrimitive(PrimitiveType type) {
    auto mesh = std::make_shared<Mesh>(std::string(PrimitiveName(type)));
    ShapeBuilder b;
    switch (type) {
        case PrimitiveType::Cube:
            BuildCube(b);
            break;
        case PrimitiveType::Sphere:
            BuildSphere(b);
            break;
        case PrimitiveType::Plane:
            // A 10 by 10 floor facing +y, in cells of one unit; the uvs span the whole plane once.
            b.Patch({0, 0, 0}, {0, 1, 0}, {10, 0, 0}, {0, 0, 10}, 10);
            break;
        case PrimitiveType::Quad:
            // A unit square facing -z.
            b.Patch({0, 0, 0}, {0, 0, -1}, {1, 0, 0}, {0, 1, 0}, 1);
            break;
        case PrimitiveType::Cylinder:
            BuildCylinder(b);
            break;
    }
    b.MoveInto(*mesh);
    return mesh;
}

void Mesh::SetVertices(std::vector<glm::vec3> vertices) {
    // With an equal count the other lists stay, so vertices can be moved in place; normals are not
    // recomputed. With another count, old indices could point past the end.
    if (vertices.size() != positions.size()) {
        normalList.clear();
        uvList.clear();
        indices.clear();
    }
    positions = std::move(vertices);
    // Also raises the version, so it is not counted here.
    RecalculateBounds();
}

void Mesh::SetNormals(std::vector<glm::vec3> normals) {
    // An empty list is accepted and removes the normals.
    if (!normals.empty() && normals.size() != positions.size())
        throw InvalidOperationError("mesh '" + name + "': " + std::to_string(normals.size()) +
                                    " normals for " + std::to_string(positions.size()) + " vertices");
    normalList = std::move(normals);
    ++changes;
}

void Mesh::SetUVs(std::vector<glm::vec2> uvs) {
    if (!uvs.empty() && uvs.size() != positions.size())
        throw InvalidOperationError("mesh '" + name + "': " + std::to_string(uvs.size()) + " uvs for " +
                                    std::to_string(positions.size()) + " vertices");
    uvList = std::move(uvs);
    ++changes;
}

void Mesh::SetTriangles(std::vector<uint32_t> triangles) {
    if (triangles.size() % 3 != 0)
        throw InvalidOperationError("mesh '" + name + "': " + std::to_string(triangles.size()) +
                                    " triangle indices is not a multiple of 3");
    // Checks every index before storing, so a refused list leaves the old triangles and the
    // version as they were.
    for (uint32_t index : triangles)
        if (index >= positions.size())
            throw OutOfRangeError("mesh '" + name + "': triangle index " + std::to_string(index) +
                                  " but only " + std::to_string(positions.size()) + " vertices");
    indices = std::move(triangles);
    ++changes;
}

void Mesh::Clear() {
    positions.clear();
    normalList.clear();
    uvList.clear();
    indices.clear();
    RecalculateBounds();
}

void Mesh::RecalculateBounds() {
    box = Bounds::FromPoints(positions);
    ++changes;
}

// Gives smooth normals: each vertex sums the fronts of its triangles, and as their length grows
// with area, larger triangles weigh more. Vertices doubled at a seam are summed apart.
void Mesh::RecalculateNormals() {
    std::vector<glm::vec3> sums(positions.size(), glm::vec3(0.0f));
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const glm::vec3 front =
            FrontCross(positions[indices[i]], positions[indices[i + 1]], positions[indices[i + 2]]);
        for (size_t k = 0; k < 3; ++k)
            sums[indices[i + k]] += front;
    }
    // A zero sum, as for a vertex in no triangle, cannot be normalized and gets straight up
    // instead.
    for (glm::vec3& n : sums)
        n = glm::dot(n, n) > 0.0f ? glm::normalize(n) : glm::vec3(0.0f, 1.0f, 0.0f);
    normalList = std::move(sums);
    ++changes;
}

}  // namespace engine
