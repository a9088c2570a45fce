#include "app/soap_shapes.h"

#include <cmath>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/mesh.h"

namespace soap_shapes {

namespace {

constexpr float kPi = 3.14159265358979f;
// Segments of a quarter circle: enough to read as round at a phone's size, few enough that the
// cut pieces stay light to load.
constexpr int kQuarter = 3;

struct Builder {
    std::vector<glm::vec3> vertices;
    std::vector<glm::vec3> normals;
    std::vector<uint32_t> triangles;

    uint32_t Add(glm::vec3 p, glm::vec3 n) {
        vertices.push_back(p);
        normals.push_back(n);
        return static_cast<uint32_t>(vertices.size() - 1);
    }
    /// A triangle whose corners run counter-clockwise about its outward normal (right-handed),
    /// stored in the engine's order: clockwise about that normal is its front (see mesh.h).
    void Triangle(uint32_t a, uint32_t b, uint32_t c) { triangles.insert(triangles.end(), {a, c, b}); }
    /// A flat polygon facing `normal`, its corners counter-clockwise about it (right-handed).
    void Fan(const std::vector<glm::vec3>& corners, glm::vec3 normal) {
        const uint32_t first = static_cast<uint32_t>(vertices.size());
        for (const glm::vec3& c : corners)
            Add(c, normal);
        for (uint32_t i = 1; i + 1 < corners.size(); ++i)
            Triangle(first, first + i, first + i + 1);
    }
    std::shared_ptr<engine::Mesh> Make() {
        auto mesh = std::make_shared<engine::Mesh>();
        mesh->SetVertices(std::move(vertices));
        mesh->SetNormals(std::move(normals));
        mesh->SetTriangles(std::move(triangles));
        return mesh;
    }
};

struct ProfilePoint {
    glm::vec2 position;
    glm::vec2 normal;
};

/// A closed outline (counter-clockwise seen from +z) swept from z0 to z1, with flat ends.
std::shared_ptr<engine::Mesh> Extrude(const std::vector<ProfilePoint>& profile, float z0, float z1) {
    Builder b;
    const uint32_t n = static_cast<uint32_t>(profile.size());
    for (const ProfilePoint& p : profile) {
        const glm::vec3 normal(p.normal, 0.0f);
        b.Add({p.position, z0}, normal);
        b.Add({p.position, z1}, normal);
    }
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t j = (i + 1) % n;
        // Outward faces: the outline runs counter-clockwise seen from +z.
        b.Triangle(2 * i, 2 * j, 2 * j + 1);
        b.Triangle(2 * i, 2 * j + 1, 2 * i + 1);
    }
    std::vector<glm::vec3> front, back;
    for (const ProfilePoint& p : profile) {
        front.emplace_back(p.position, z1);
        back.emplace_back(p.position, z0);
    }
    b.Fan(front, {0, 0, 1});
    b.Fan(std::vector<glm::vec3>(back.rbegin(), back.rend()), {0, 0, -1});
    return b.Make();
}

}  // namespace

std::shared_ptr<engine::Mesh> RoundedBar(float width, float height, float length, float radius) {
    const float r = std::min(radius, 0.5f * std::min(width, height));
    const glm::vec2 half(0.5f * width - r, 0.5f * height - r);
    const glm::vec2 centre(0.0f, 0.5f * height);
    std::vector<ProfilePoint> profile;
    // Four corners counter-clockwise from the bottom right, each a quarter circle.
    const glm::vec2 corners[4] = {{half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}, {-half.x, -half.y}};
    for (int c = 0; c < 4; ++c) {
        for (int s = 0; s <= kQuarter; ++s) {
            const float angle = (-0.5f + 0.5f * c) * kPi + 0.5f * kPi * static_cast<float>(s) / kQuarter;
            const glm::vec2 dir(std::cos(angle), std::sin(angle));
            profile.push_back({centre + corners[c] + r * dir, dir});
        }
    }
    return Extrude(profile, -0.5f * length, 0.5f * length);
}

std::shared_ptr<engine::Mesh> Log(float radius, float length) {
    std::vector<ProfilePoint> profile;
    const int segments = 4 * kQuarter + 4;
    for (int s = 0; s < segments; ++s) {
        const float angle = 2.0f * kPi * static_cast<float>(s) / segments;
        const glm::vec2 dir(std::cos(angle), std::sin(angle));
        profile.push_back({glm::vec2(0.0f, radius) + radius * dir, dir});
    }
    return Extrude(profile, -0.5f * length, 0.5f * length);
}

std::shared_ptr<engine::Mesh> Oval(float halfX, float halfZ, float height, float edgeRadius) {
    const float r = std::min(edgeRadius, 0.5f * height);
    // Coarser than the bars: an oval is cut into many unlike pieces, each carrying its share.
    const int around = 16;
    const int rimSteps = 2;
    // Rings from the bottom face's rim up the rounded edge to the top face's rim. Each ring is the
    // outline scaled about the axis, so the faces between two rings are flat (the slices cut from
    // it then keep few faces).
    struct Ring {
        float y, scale;
    };
    std::vector<Ring> rings;
    const float reach = 0.5f * (halfX + halfZ);
    for (int s = 0; s <= rimSteps; ++s) {
        const float a = -0.5f * kPi + 0.5f * kPi * static_cast<float>(s) / rimSteps;
        rings.push_back({r + r * std::sin(a), 1.0f - (r - r * std::cos(a)) / reach});
    }
    for (int s = 0; s <= rimSteps; ++s) {
        const float a = 0.5f * kPi * static_cast<float>(s) / rimSteps;
        rings.push_back({height - r + r * std::sin(a), 1.0f - (r - r * std::cos(a)) / reach});
    }
    Builder b;
    auto rim = [&](float scale, int k) {
        const float t = 2.0f * kPi * static_cast<float>(k) / around;
        return glm::vec2(scale * halfX * std::cos(t), scale * halfZ * std::sin(t));
    };
    // Smooth normals: across each ring the outline's normal, tilted up or down with the rim.
    for (size_t i = 0; i < rings.size(); ++i)
        for (int k = 0; k < around; ++k) {
            const float t = 2.0f * kPi * static_cast<float>(k) / around;
            const glm::vec2 flat = glm::normalize(glm::vec2(std::cos(t) / halfX, std::sin(t) / halfZ));
            const float a = i <= static_cast<size_t>(rimSteps)
                                ? -0.5f * kPi + 0.5f * kPi * static_cast<float>(i) / rimSteps
                                : 0.5f * kPi * static_cast<float>(i - rimSteps - 1) / rimSteps;
            const glm::vec2 p = rim(rings[i].scale, k);
            b.Add({p.x, rings[i].y, p.y},
                  glm::normalize(glm::vec3(flat.x * std::cos(a), std::sin(a), flat.y * std::cos(a))));
        }
    for (size_t i = 0; i + 1 < rings.size(); ++i)
        for (int k = 0; k < around; ++k) {
            const uint32_t a = static_cast<uint32_t>(i * around + k);
            const uint32_t c = static_cast<uint32_t>(i * around + (k + 1) % around);
            b.Triangle(a, a + around, c + around);
            b.Triangle(a, c + around, c);
        }
    std::vector<glm::vec3> top, bottom;
    for (int k = 0; k < around; ++k) {
        const glm::vec2 p = rim(rings.back().scale, k);
        top.emplace_back(p.x, height, p.y);
        const glm::vec2 q = rim(rings.front().scale, k);
        bottom.emplace_back(q.x, 0.0f, q.y);
    }
    b.Fan(std::vector<glm::vec3>(top.rbegin(), top.rend()), {0, 1, 0});
    b.Fan(bottom, {0, -1, 0});
    return b.Make();
}

}  // namespace soap_shapes
