// Checks of closed triangle meshes for the soap tests: open edges and the enclosed volume.
#pragma once

#include <cmath>
#include <map>
#include <tuple>

#include <glm/glm.hpp>

#include "platform/render/mesh.h"

namespace mesh_checks {

/// Places to a tenth of a millimetre, so split vertices at one place count as one.
inline std::tuple<long, long, long> Place(glm::vec3 p) {
    return {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
}

/// Edges (by place) that no triangle runs back along: 0 for a closed, consistently wound mesh.
inline int OpenEdges(const engine::Mesh& mesh) {
    std::map<std::pair<std::tuple<long, long, long>, std::tuple<long, long, long>>, int> edges;
    const auto& v = mesh.vertices();
    const auto& t = mesh.triangles();
    for (size_t i = 0; i + 2 < t.size(); i += 3)
        for (int k = 0; k < 3; ++k)
            edges[{Place(v[t[i + k]]), Place(v[t[i + (k + 1) % 3]])}] += 1;
    int open = 0;
    for (const auto& [edge, count] : edges) {
        const auto back = edges.find({edge.second, edge.first});
        open += std::abs(count - (back == edges.end() ? 0 : back->second));
    }
    return open;
}

/// The enclosed volume; positive when the triangles face outward (a triangle's front is the side
/// its corners run counter-clockwise on as the engine sees it: cross(c - a, b - a), see mesh.h).
inline float Volume(const engine::Mesh& mesh) {
    double volume = 0.0;
    const auto& v = mesh.vertices();
    const auto& t = mesh.triangles();
    for (size_t i = 0; i + 2 < t.size(); i += 3)
        volume +=
            glm::dot(glm::dvec3(v[t[i]]), glm::cross(glm::dvec3(v[t[i + 2]]), glm::dvec3(v[t[i + 1]]))) / 6.0;
    return static_cast<float>(volume);
}

}  // namespace mesh_checks
