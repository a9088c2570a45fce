#include "app/piece_mesh.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/mesh.h"

namespace {

constexpr float kSamePlace = 1e-4f;  // world units
constexpr float kSamePlane = 1e-3f;  // world units off the plane: a triangle of that face
constexpr float kOnFace = 3e-4f;     // world units off the plane: a corner of that face (a rounded
                                     // side's faces meet at shallow angles, so near points of the
                                     // next face must not count)
constexpr float kSameNormal = 0.999f;
constexpr float kStraight = 2e-4f;  // world units off a straight line
constexpr float kSliver = 1e-7f;
constexpr float kWeld = 1e-3f;  // world units: corners nearer than this are one      // square world units:
                                // too thin to tell which way it faces

using Key = std::tuple<long, long, long>;

Key PlaceKey(glm::vec3 p) {
    const auto q = [](float v) { return std::lround(v / kSamePlace); };
    return {q(p.x), q(p.y), q(p.z)};
}

// One flat face: the points lying in it, each with the smooth normal the cut gave it there.
struct Face {
    glm::vec3 normal;  // unit, either way until step 3
    float offset;
    std::map<Key, std::pair<glm::vec3, glm::vec3>> points;  // place -> (position, normal)
};

// The convex outline of `points` in the plane with axes u and v, counter-clockwise about u x v,
// without the points that only lie along a straight edge.
std::vector<glm::vec3> Hull(std::vector<glm::vec3> points, glm::vec3 u, glm::vec3 v) {
    const auto flat = [&](glm::vec3 p) { return glm::vec2(glm::dot(p, u), glm::dot(p, v)); };
    // Sorted on a fine grid: points along an edge across u must tie exactly on u, or the chains
    // take them out of order.
    const auto grid = [&](glm::vec3 p) {
        const glm::vec2 f = flat(p);
        return std::make_pair(std::lround(f.x / kSamePlace), std::lround(f.y / kSamePlace));
    };
    std::sort(points.begin(), points.end(), [&](glm::vec3 a, glm::vec3 b) { return grid(a) < grid(b); });
    // Turning left by more than a hair: the middle point is a corner.
    const auto left = [&](glm::vec3 o, glm::vec3 a, glm::vec3 b) {
        const glm::vec2 fo = flat(o), fa = flat(a), fb = flat(b);
        const glm::vec2 along = fb - fo;
        const float length = glm::length(along);
        const float cross = (fa.x - fo.x) * (fb.y - fo.y) - (fa.y - fo.y) * (fb.x - fo.x);
        return length > kSamePlace && -cross / length > kStraight;
    };
    std::vector<glm::vec3> hull;
    for (int pass = 0; pass < 2; ++pass) {
        const size_t base = hull.size();
        for (const glm::vec3& p : points) {
            while (hull.size() >= base + 2 && !left(hull[hull.size() - 2], hull.back(), p))
                hull.pop_back();
            hull.push_back(p);
        }
        hull.pop_back();  // the first point of the other chain
        std::reverse(points.begin(), points.end());
    }
    // Monotone chains give the outline clockwise in (u, v) with `left` as written; turn it round.
    std::reverse(hull.begin(), hull.end());
    return hull;
}

}  // namespace

static std::shared_ptr<engine::Mesh> Rebuilt(const engine::Mesh& piece) {
    const auto& positions = piece.vertices();
    const auto& sourceNormals = piece.normals();
    const bool hasNormals = sourceNormals.size() == positions.size();
    const auto& tris = piece.triangles();

    // 1. The planes the triangles lie in, largest triangles first: a smaller one whose corners all
    //    lie in a plane found already belongs to that face (the thin slivers the cuts leave have
    //    normals too rough to go by), and one too thin to tell which way it faces is left out.
    std::vector<Face> faces;
    glm::dvec3 centroid(0.0);
    for (const glm::vec3& p : positions)
        centroid += glm::dvec3(p);
    if (!positions.empty()) centroid /= static_cast<double>(positions.size());
    std::vector<std::pair<float, size_t>> bySize;
    for (size_t t = 0; t + 2 < tris.size(); t += 3) {
        const glm::vec3 a = positions[tris[t]], b = positions[tris[t + 1]], c = positions[tris[t + 2]];
        bySize.emplace_back(glm::length(glm::cross(b - a, c - a)), t);
    }
    std::sort(bySize.begin(), bySize.end(), [](const auto& x, const auto& y) { return x.first > y.first; });
    for (const auto& [size, t] : bySize) {
        const glm::vec3 a = positions[tris[t]], b = positions[tris[t + 1]], c = positions[tris[t + 2]];
        const auto inPlane = [&](const Face& f) {
            for (const glm::vec3& p : {a, b, c})
                if (std::abs(glm::dot(f.normal, p) - f.offset) > kSamePlane) return false;
            return true;
        };
        if (std::any_of(faces.begin(), faces.end(), inPlane) || size < kSliver) continue;
        const glm::vec3 n = glm::normalize(glm::cross(b - a, c - a));
        faces.push_back({n, glm::dot(n, (a + b + c) / 3.0f), {}});
    }
    // Every point in a face's plane belongs to it, slivers' corners too; where one place has
    // several normals (a cut's corner on a round side), the face takes the one that leans its way.
    for (Face& face : faces)
        for (size_t i = 0; i < positions.size(); ++i) {
            if (std::abs(glm::dot(face.normal, positions[i]) - face.offset) > kOnFace) continue;
            const glm::vec3 n = hasNormals ? sourceNormals[i] : face.normal;
            auto [it, fresh] = face.points.try_emplace(PlaceKey(positions[i]), positions[i], n);
            if (!fresh &&
                std::abs(glm::dot(n, face.normal)) > std::abs(glm::dot(it->second.second, face.normal)))
                it->second.second = n;
        }

    // 2. Each face laid out again: its outline, facing out of the piece.
    struct Corner {
        glm::vec3 position, normal;
    };
    std::vector<std::vector<Corner>> polygons;
    for (Face& face : faces) {
        glm::vec3 middle(0.0f);
        std::vector<glm::vec3> points;
        for (const auto& [key, point] : face.points) {
            points.push_back(point.first);
            middle += point.first;
        }
        middle /= static_cast<float>(points.size());
        // Out of a convex piece is away from its middle.
        if (glm::dot(glm::dvec3(face.normal), glm::dvec3(middle) - centroid) < 0.0)
            face.normal = -face.normal;
        const glm::vec3 helper = std::abs(face.normal.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
        const glm::vec3 u = glm::normalize(glm::cross(helper, face.normal));
        const glm::vec3 v = glm::cross(face.normal, u);
        const std::vector<glm::vec3> outline = Hull(points, u, v);
        if (outline.size() < 3) continue;
        std::vector<Corner> polygon;
        for (const glm::vec3& p : outline)
            polygon.push_back({p, face.points.at(PlaceKey(p)).second});
        polygons.push_back(std::move(polygon));
    }

    // 3. Corners of neighbouring faces that the cuts left a hair apart are made one, at the
    //    first of them: one place per corner of the piece.
    std::vector<glm::vec3> places;
    for (auto& polygon : polygons) {
        for (Corner& corner : polygon) {
            const auto near = std::find_if(places.begin(), places.end(), [&](glm::vec3 p) {
                return glm::all(glm::lessThanEqual(glm::abs(p - corner.position), glm::vec3(kWeld)));
            });
            if (near == places.end()) {
                places.push_back(corner.position);
            } else {
                corner.position = *near;
            }
        }
        polygon.erase(std::unique(polygon.begin(), polygon.end(),
                                  [](const Corner& a, const Corner& b) { return a.position == b.position; }),
                      polygon.end());
        if (polygon.size() > 1 && polygon.front().position == polygon.back().position) polygon.pop_back();
    }
    std::erase_if(polygons, [](const std::vector<Corner>& polygon) { return polygon.size() < 3; });

    // 4. One vertex per place and normal, in a fixed order; fans starting at the lowest vertex.
    const auto before = [](const Corner& a, const Corner& b) {
        const Key ka = PlaceKey(a.position), kb = PlaceKey(b.position);
        if (ka != kb) return ka < kb;
        return std::tie(a.normal.x, a.normal.y, a.normal.z) < std::tie(b.normal.x, b.normal.y, b.normal.z);
    };
    std::vector<Corner> vertices;
    for (const auto& polygon : polygons)
        for (const Corner& c : polygon) {
            const bool known = std::any_of(vertices.begin(), vertices.end(), [&](const Corner& v) {
                return PlaceKey(v.position) == PlaceKey(c.position) &&
                       glm::dot(v.normal, c.normal) > kSameNormal;
            });
            if (!known) vertices.push_back(c);
        }
    std::sort(vertices.begin(), vertices.end(), before);
    const auto indexOf = [&](const Corner& c) {
        for (size_t i = 0; i < vertices.size(); ++i)
            if (PlaceKey(vertices[i].position) == PlaceKey(c.position) &&
                glm::dot(vertices[i].normal, c.normal) > kSameNormal)
                return static_cast<uint32_t>(i);
        return 0u;
    };
    std::vector<std::vector<uint32_t>> indexed;
    for (const auto& polygon : polygons) {
        std::vector<uint32_t> ring;
        for (const Corner& c : polygon)
            ring.push_back(indexOf(c));
        std::rotate(ring.begin(), std::min_element(ring.begin(), ring.end()), ring.end());
        indexed.push_back(std::move(ring));
    }
    std::sort(indexed.begin(), indexed.end());
    std::vector<uint32_t> triangles;
    // The outline runs counter-clockwise about the outward normal; the engine's front is the
    // other way round (mesh.h), so each fan triangle is written a, c, b.
    for (const auto& ring : indexed)
        for (size_t i = 1; i + 1 < ring.size(); ++i)
            triangles.insert(triangles.end(), {ring[0], ring[i + 1], ring[i]});

    std::vector<glm::vec3> outPositions, outNormals;
    for (const Corner& c : vertices) {
        outPositions.push_back(c.position);
        outNormals.push_back(c.normal);
    }
    auto out = std::make_shared<engine::Mesh>(piece.name);
    out->SetVertices(std::move(outPositions));
    if (hasNormals) out->SetNormals(std::move(outNormals));
    out->SetTriangles(std::move(triangles));
    return out;
}

namespace {

// Edges (by place) that no triangle runs back along.
int OpenEdges(const engine::Mesh& mesh) {
    std::map<std::pair<Key, Key>, int> edges;
    const auto& v = mesh.vertices();
    const auto& t = mesh.triangles();
    for (size_t i = 0; i + 2 < t.size(); i += 3)
        for (int k = 0; k < 3; ++k)
            edges[{PlaceKey(v[t[i + k]]), PlaceKey(v[t[i + (k + 1) % 3]])}] += 1;
    int open = 0;
    for (const auto& [edge, count] : edges) {
        const auto back = edges.find({edge.second, edge.first});
        open += std::abs(count - (back == edges.end() ? 0 : back->second));
    }
    return open;
}

double Volume(const engine::Mesh& mesh) {
    double volume = 0.0;
    const auto& v = mesh.vertices();
    const auto& t = mesh.triangles();
    for (size_t i = 0; i + 2 < t.size(); i += 3)
        volume +=
            glm::dot(glm::dvec3(v[t[i]]), glm::cross(glm::dvec3(v[t[i + 2]]), glm::dvec3(v[t[i + 1]]))) / 6.0;
    return volume;
}

// The piece as cut, only with its vertices of one place and normal made one and the triangles
// with no area left out: always right, if not small.
std::shared_ptr<engine::Mesh> Welded(const engine::Mesh& piece) {
    const auto& positions = piece.vertices();
    const bool hasNormals = piece.normals().size() == positions.size();
    std::vector<glm::vec3> places, normals;
    std::map<Key, std::vector<uint32_t>> byPlace;
    std::vector<uint32_t> index(positions.size());
    for (size_t i = 0; i < positions.size(); ++i) {
        const glm::vec3 n = hasNormals ? piece.normals()[i] : glm::vec3(0.0f);
        auto& same = byPlace[PlaceKey(positions[i])];
        uint32_t found = UINT32_MAX;
        for (uint32_t j : same)
            if (glm::dot(normals[j], n) > kSameNormal || !hasNormals) found = j;
        if (found == UINT32_MAX) {
            found = static_cast<uint32_t>(places.size());
            places.push_back(positions[i]);
            normals.push_back(n);
            same.push_back(found);
        }
        index[i] = found;
    }
    std::vector<uint32_t> triangles;
    const auto& t = piece.triangles();
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
        const uint32_t a = index[t[i]], b = index[t[i + 1]], c = index[t[i + 2]];
        if (a != b && b != c && a != c) triangles.insert(triangles.end(), {a, b, c});
    }
    auto out = std::make_shared<engine::Mesh>(piece.name);
    out->SetVertices(std::move(places));
    if (hasNormals) out->SetNormals(std::move(normals));
    out->SetTriangles(std::move(triangles));
    return out;
}

}  // namespace

std::shared_ptr<engine::Mesh> TidyPieceMesh(const engine::Mesh& piece) {
    std::shared_ptr<engine::Mesh> tidy = Rebuilt(piece);
    // A face laid out wrong (a piece that is not quite convex, points a hair apart) shows as an
    // open edge or a change of volume; such a piece keeps its cut mesh, welded.
    const double volume = Volume(piece);
    if (OpenEdges(*tidy) == 0 && std::abs(Volume(*tidy) - volume) <= 1e-3 * std::abs(volume) + 1e-7)
        return tidy;
    return Welded(piece);
}
