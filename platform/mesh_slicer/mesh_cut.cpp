/*
 * Cuts a triangle mesh by a plane into two closed-over parts. CutMesh sorts the vertices by side,
 * sends whole triangles to one of two PartBuilders and splits those that straddle the plane. Along
 * the way it hands the pieces of the cut line to an Outline, which joins them into loops once all
 * triangles are done. Cap then flattens each loop onto the plane, triangulates it by ear clipping
 * and adds the result to both parts, facing opposite ways. Build comes last, as it empties the
 * builder.
 */
#include "platform/mesh_slicer/mesh_cut.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

namespace engine {

namespace {

// The mesh's front rule (see mesh.h): the front normal of (a, b, c), times twice its area.
glm::vec3 FrontCross(glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    return glm::cross(c - a, b - a);
}

// Normal and uv stay zero when the source mesh has none; Build then leaves them out.
struct Corner {
    glm::vec3 position;
    glm::vec3 normal{0.0f};
    glm::vec2 uv{0.0f};
};

// One part being built: its vertices and triangles, sharing the source's vertices where it can.
class PartBuilder {
  public:
    PartBuilder(bool withNormals, bool withUVs) : withNormals(withNormals), withUVs(withUVs) {}

    // Copies a source vertex on its first use and returns the same new index afterwards, so
    // triangles that shared a vertex still do. The 0 given to try_emplace is a placeholder,
    // overwritten at once when the entry is new.
    uint32_t Source(uint32_t index, const Corner& corner) {
        const auto [it, fresh] = fromSource.try_emplace(index, 0u);
        if (fresh) it->second = Add(corner);
        return it->second;
    }
    // The point where edge (a, b) of the source crosses the plane, shared by both triangles of the edge.
    uint32_t OnEdge(std::pair<uint32_t, uint32_t> edge, const Corner& corner) {
        const auto [it, fresh] = fromEdge.try_emplace(edge, 0u);
        if (fresh) it->second = Add(corner);
        return it->second;
    }
    // Pushes to all three arrays even when normals or uvs are not wanted, which keeps one index
    // valid for all of them.
    uint32_t Add(const Corner& corner) {
        positions.push_back(corner.position);
        normals.push_back(corner.normal);
        uvs.push_back(corner.uv);
        return static_cast<uint32_t>(positions.size() - 1);
    }
    void Triangle(uint32_t a, uint32_t b, uint32_t c) { indices.insert(indices.end(), {a, b, c}); }
    // Judged by triangles, not by vertices.
    bool empty() const { return indices.empty(); }

    // Moves the arrays out, so call it once, after the last triangle and cap.
    std::shared_ptr<Mesh> Build(const std::string& name) {
        auto mesh = std::make_shared<Mesh>(name);
        mesh->SetVertices(std::move(positions));
        if (withNormals) mesh->SetNormals(std::move(normals));
        if (withUVs) mesh->SetUVs(std::move(uvs));
        mesh->SetTriangles(std::move(indices));
        return mesh;
    }

  private:
    bool withNormals;
    bool withUVs;
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    std::vector<uint32_t> indices;
    std::map<uint32_t, uint32_t> fromSource;
    // Keyed with the lower source index first, so both triangles of an edge find the same entry.
    std::map<std::pair<uint32_t, uint32_t>, uint32_t> fromEdge;
};

// The outlines of the cross-section: segments joined into closed loops of points.
class Outline {
  public:
    explicit Outline(float weld) : weld(weld) {}

    // Adds one piece of the cut line. Pieces whose ends weld to one point are skipped, and the
    // ordered key makes a piece equal to its reverse, so a repeat from a neighbouring triangle is
    // not stored twice.
    void Segment(glm::vec3 a, glm::vec3 b) {
        const uint32_t i = Point(a);
        const uint32_t j = Point(b);
        if (i == j) return;
        const std::pair<uint32_t, uint32_t> key{std::min(i, j), std::max(i, j)};
        if (std::find(segments.begin(), segments.end(), key) != segments.end()) return;
        segments.push_back(key);
    }

    // Closed loops; chains that do not close (a plane only grazing the surface) are dropped.
    std::vector<std::vector<glm::vec3>> Loops() const {
        // For each point, the segments that end there; the walk below uses it to find its way on.
        std::vector<std::vector<uint32_t>> around(points.size());
        for (size_t s = 0; s < segments.size(); ++s) {
            around[segments[s].first].push_back(static_cast<uint32_t>(s));
            around[segments[s].second].push_back(static_cast<uint32_t>(s));
        }
        std::vector<bool> used(segments.size(), false);
        std::vector<std::vector<glm::vec3>> loops;
        // Starts from each unused segment and follows unused ones until it is back at the start or
        // stuck. Segments 0-1, 1-2 and 2-0 give the loop 0, 1, 2. Where more than two segments
        // meet, the one added first is taken.
        for (size_t first = 0; first < segments.size(); ++first) {
            if (used[first]) continue;
            used[first] = true;
            const uint32_t start = segments[first].first;
            uint32_t at = segments[first].second;
            std::vector<uint32_t> loop{start};
            bool closed = false;
            while (true) {
                if (at == start) {
                    closed = true;
                    break;
                }
                loop.push_back(at);
                int next = -1;
                for (uint32_t s : around[at])
                    if (!used[s]) {
                        next = static_cast<int>(s);
                        break;
                    }
                if (next < 0) break;
                used[next] = true;
                // Segments have no direction, so leave by whichever end is not the current point.
                at = segments[next].first == at ? segments[next].second : segments[next].first;
            }
            if (!closed || loop.size() < 3) continue;
            std::vector<glm::vec3> ring;
            for (uint32_t p : loop)
                ring.push_back(points[p]);
            loops.push_back(std::move(ring));
        }
        return loops;
    }

  private:
    // Returns the first stored point within weld on every axis, or stores a new one. The stored
    // point does not move, so the first arrival fixes the position.
    uint32_t Point(glm::vec3 p) {
        for (size_t i = 0; i < points.size(); ++i)
            if (glm::all(glm::lessThanEqual(glm::abs(points[i] - p), glm::vec3(weld))))
                return static_cast<uint32_t>(i);
        points.push_back(p);
        return static_cast<uint32_t>(points.size() - 1);
    }

    float weld;
    std::vector<glm::vec3> points;
    std::vector<std::pair<uint32_t, uint32_t>> segments;
};

// Twice the signed area of triangle o, a, b, positive when counter-clockwise: (0,0), (1,0), (0,1)
// gives 1.
float Cross2(glm::vec2 o, glm::vec2 a, glm::vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Expects a counter-clockwise triangle. Points on its edges or corners do not count as inside, so
// a ring point that merely touches an ear does not block it.
bool InTriangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c, float eps) {
    return Cross2(a, b, p) > eps && Cross2(b, c, p) > eps && Cross2(c, a, p) > eps;
}

// Ear clipping of one simple polygon; returns index triples into `ring`, counter-clockwise in 2D.
std::vector<std::array<uint32_t, 3>> Triangulate(const std::vector<glm::vec2>& ring, float eps) {
    std::vector<uint32_t> left(ring.size());
    for (size_t i = 0; i < ring.size(); ++i)
        left[i] = static_cast<uint32_t>(i);
    // Twice the signed area of the ring, of which only the sign matters. A clockwise ring is
    // walked backwards, so that a positive corner below means a convex one.
    float area = 0.0f;
    for (size_t i = 0; i < ring.size(); ++i) {
        const glm::vec2 a = ring[i];
        const glm::vec2 b = ring[(i + 1) % ring.size()];
        area += a.x * b.y - b.x * a.y;
    }
    if (area < 0.0f) std::reverse(left.begin(), left.end());

    std::vector<std::array<uint32_t, 3>> out;
    size_t guard = 0;
    // Each pass removes one index or ends the loop, so a ring of n takes at most n - 2 passes; a
    // square takes two and gives two triangles.
    while (left.size() >= 3 && guard < ring.size() * ring.size() + 8) {
        ++guard;
        bool clipped = false;
        const size_t n = left.size();
        for (size_t i = 0; i < n; ++i) {
            const uint32_t ia = left[(i + n - 1) % n], ib = left[i], ic = left[(i + 1) % n];
            const float corner = Cross2(ring[ia], ring[ib], ring[ic]);
            if (std::abs(corner) <= eps) {
                // A straight corner adds no area: drop it.
                left.erase(left.begin() + static_cast<long>(i));
                clipped = true;
                break;
            }
            if (corner < 0.0f) continue;  // reflex
            bool blocked = false;
            for (uint32_t other : left)
                if (other != ia && other != ib && other != ic &&
                    InTriangle(ring[other], ring[ia], ring[ib], ring[ic], eps)) {
                    blocked = true;
                    break;
                }
            if (blocked) continue;
            out.push_back({ia, ib, ic});
            left.erase(left.begin() + static_cast<long>(i));
            clipped = true;
            break;
        }
        if (!clipped) break;  // not a simple polygon: cap what could be capped
    }
    return out;
}

// Closes `part` over the cut, its cap facing `facing`.
void Cap(PartBuilder& part, const std::vector<std::vector<glm::vec3>>& loops, glm::vec3 facing,
         glm::vec3 axisU, glm::vec3 axisV, float eps) {
    for (const auto& loop : loops) {
        std::vector<glm::vec2> flat;
        flat.reserve(loop.size());
        for (const glm::vec3& p : loop)
            flat.emplace_back(glm::dot(p, axisU), glm::dot(p, axisV));
        // Squared because Triangulate compares its tolerance with areas, not lengths.
        const auto triangles = Triangulate(flat, eps * eps);
        std::vector<uint32_t> index(loop.size());
        for (size_t i = 0; i < loop.size(); ++i)
            index[i] = part.Add({loop[i], facing, flat[i]});
        for (const auto& t : triangles) {
            // Both parts get the same triangles, so the winding is chosen here to match the wanted
            // facing.
            const glm::vec3 front = FrontCross(loop[t[0]], loop[t[1]], loop[t[2]]);
            if (glm::dot(front, facing) >= 0.0f)
                part.Triangle(index[t[0]], index[t[1]], index[t[2]]);
            else
                part.Triangle(index[t[0]], index[t[2]], index[t[1]]);
        }
    }
}

}  // namespace

// Returns nothing when the mesh has no triangles, the plane has no normal, or one side ends up
// without triangles. The source mesh is left as it is.
std::optional<MeshCut> CutMesh(const Mesh& mesh, const Plane& plane) {
    const auto& positions = mesh.vertices();
    const auto& indices = mesh.triangles();
    if (indices.empty() || glm::length(plane.normal) == 0.0f) return std::nullopt;
    const bool withNormals = !mesh.normals().empty();
    const bool withUVs = !mesh.uvs().empty();
    const glm::vec3 size = mesh.bounds().size();
    // The tolerance follows the largest extent: a mesh 2 units across gets 0.00002. The floor
    // keeps it above zero for a mesh of no size.
    const float eps = std::max({size.x, size.y, size.z, 1e-3f}) * 1e-5f;

    const auto corner = [&](uint32_t i) {
        return Corner{positions[i], withNormals ? mesh.normals()[i] : glm::vec3(0.0f),
                      withUVs ? mesh.uvs()[i] : glm::vec2(0.0f)};
    };
    std::vector<float> distance(positions.size());
    std::vector<int> side(positions.size());
    for (size_t i = 0; i < positions.size(); ++i) {
        distance[i] = plane.GetDistanceToPoint(positions[i]);
        // Vertices within eps count as lying on the plane, so the cut goes through them and does
        // not leave slivers beside them.
        side[i] = distance[i] > eps ? 1 : distance[i] < -eps ? -1 : 0;
    }
    // The crossing point of edge (a, b), worked out from the edge's lower index so that both
    // triangles of the edge get the very same point.
    const auto crossing = [&](uint32_t a, uint32_t b) {
        if (a > b) std::swap(a, b);
        // Distances of 1 and -3 give t = 0.25. The divisor cannot be zero, as this is called only
        // for ends on opposite sides.
        const float t = distance[a] / (distance[a] - distance[b]);
        const Corner ca = corner(a), cb = corner(b);
        Corner c{glm::mix(ca.position, cb.position, t), glm::mix(ca.normal, cb.normal, t),
                 glm::mix(ca.uv, cb.uv, t)};
        // Opposite normals can blend to zero, which cannot be normalised and stays zero.
        if (withNormals && glm::length(c.normal) > 0.0f) c.normal = glm::normalize(c.normal);
        return std::pair{std::pair{a, b}, c};
    };

    PartBuilder positive(withNormals, withUVs), negative(withNormals, withUVs);
    Outline outline(eps * 10.0f);
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        const std::array<uint32_t, 3> v{indices[t], indices[t + 1], indices[t + 2]};
        const std::array<int, 3> s{side[v[0]], side[v[1]], side[v[2]]};
        const bool anyPositive = s[0] > 0 || s[1] > 0 || s[2] > 0;
        const bool anyNegative = s[0] < 0 || s[1] < 0 || s[2] < 0;
        // No corner lies on one of the sides, so the triangle goes whole to a single part.
        if (!anyPositive || !anyNegative) {
            bool toPositive = anyPositive;
            if (!anyPositive && !anyNegative)  // lies in the plane: it bounds the part it faces away from
                toPositive = glm::dot(FrontCross(positions[v[0]], positions[v[1]], positions[v[2]]),
                                      plane.normal) < 0.0f;
            PartBuilder& part = toPositive ? positive : negative;
            part.Triangle(part.Source(v[0], corner(v[0])), part.Source(v[1], corner(v[1])),
                          part.Source(v[2], corner(v[2])));
            // An edge lying in the plane belongs to the outline; count it from the positive side only.
            if (anyPositive)
                for (int k = 0; k < 3; ++k)
                    if (s[k] == 0 && s[(k + 1) % 3] == 0)
                        outline.Segment(positions[v[k]], positions[v[(k + 1) % 3]]);
            continue;
        }
        // Split: walk the corners, keeping each on its side and adding the crossings to both.
        std::vector<uint32_t> up, down;
        std::vector<glm::vec3> onPlane;
        for (int k = 0; k < 3; ++k) {
            const uint32_t a = v[k], b = v[(k + 1) % 3];
            // A corner on the plane passes both tests and goes to both parts.
            if (s[k] >= 0) up.push_back(positive.Source(a, corner(a)));
            if (s[k] <= 0) down.push_back(negative.Source(a, corner(a)));
            if (s[k] == 0) onPlane.push_back(positions[a]);
            // With sides 1, -1, -1, up collects the first corner and two crossings, one triangle;
            // down collects two crossings and two corners, two triangles.
            if (s[k] * s[(k + 1) % 3] < 0) {
                const auto [edge, c] = crossing(a, b);
                up.push_back(positive.OnEdge(edge, c));
                down.push_back(negative.OnEdge(edge, c));
                onPlane.push_back(c.position);
            }
        }
        // A fan from the first point is enough because a piece of a triangle cut by a line is
        // convex. The walk order keeps the source's winding.
        for (size_t k = 1; k + 1 < up.size(); ++k)
            positive.Triangle(up[0], up[k], up[k + 1]);
        for (size_t k = 1; k + 1 < down.size(); ++k)
            negative.Triangle(down[0], down[k], down[k + 1]);
        if (onPlane.size() == 2) outline.Segment(onPlane[0], onPlane[1]);
    }
    if (positive.empty() || negative.empty()) return std::nullopt;

    // A right-handed basis of the plane: u x v = normal.
    const glm::vec3 n = glm::normalize(plane.normal);
    // Picks an axis well away from the normal, since the cross product of near-parallel vectors is
    // close to zero. A normal of (0,1,0) takes the x axis.
    const glm::vec3 helper = std::abs(n.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    const glm::vec3 axisU = glm::normalize(glm::cross(helper, n));
    const glm::vec3 axisV = glm::cross(n, axisU);
    const auto loops = outline.Loops();
    // Each cap faces away from its own part's body: the positive part lies along n, so its cap
    // looks along -n.
    Cap(positive, loops, -n, axisU, axisV, eps);
    Cap(negative, loops, n, axisU, axisV, eps);
    return MeshCut{positive.Build(mesh.name), negative.Build(mesh.name)};
}

}  // namespace engine
