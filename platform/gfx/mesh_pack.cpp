#include "platform/gfx/mesh_pack.h"

#include <algorithm>

#include "platform/gfx/gl.h"

namespace engine::gfx {

namespace {
constexpr uint32_t kSmallestClass = 64;
constexpr size_t kFloatsPerCorner = 8;  // two RGBA texels
}  // namespace

uint32_t MeshPack::ClassOf(uint32_t corners) {
    uint32_t size = kSmallestClass;
    while (size < corners)
        size *= 2;
    return size;
}

MeshPack::~MeshPack() {
    if (texture != 0) glDeleteTextures(1, &texture);
}

std::optional<PackedMesh> MeshPack::Place(const std::shared_ptr<Mesh>& mesh) {
    const auto corners = static_cast<uint32_t>(mesh->triangles().size());
    if (corners == 0 || corners > kMaxCorners) return std::nullopt;
    Entry& entry = entries[mesh.get()];
    // An address can come back for a new mesh once the old one is gone: the weak handle tells, by
    // whether it shares the caller's ownership (no count is touched to ask).
    const bool same = !entry.mesh.owner_before(mesh) && !mesh.owner_before(entry.mesh);
    if (same && entry.version == mesh->version()) return entry.place;
    if (entry.place.corners != 0) deadCorners += entry.place.corners;
    entry.mesh = mesh;
    entry.version = mesh->version();
    entry.place = Append(*mesh);
    return entry.place;
}

void MeshPack::DropUnused() {
    for (auto it = entries.begin(); it != entries.end();) {
        if (it->second.mesh.expired()) {
            deadCorners += it->second.place.corners;
            it = entries.erase(it);
        } else {
            ++it;
        }
    }
    if (deadCorners > 0 && deadCorners * 2 > corners()) Repack();
}

PackedMesh MeshPack::Append(const Mesh& mesh) {
    const PackedMesh place{corners(), static_cast<uint32_t>(mesh.triangles().size())};
    const auto& positions = mesh.vertices();
    const auto& normals = mesh.normals();
    const auto& uvs = mesh.uvs();
    texels.reserve(texels.size() + place.corners * kFloatsPerCorner);
    for (uint32_t index : mesh.triangles()) {
        // The same defaults as a mesh's own buffers: an index past the vertices reads as the origin.
        const glm::vec3 p = index < positions.size() ? positions[index] : glm::vec3(0.0f);
        const glm::vec3 n = index < normals.size() ? normals[index] : glm::vec3(0, 1, 0);
        const glm::vec2 uv = index < uvs.size() ? uvs[index] : glm::vec2(0.0f);
        texels.insert(texels.end(), {p.x, p.y, p.z, uv.x, n.x, n.y, n.z, uv.y});
    }
    return place;
}

void MeshPack::Repack() {
    std::vector<float> old = std::move(texels);
    texels.clear();
    // In the order they were packed, so that the layout is the same on every run.
    std::vector<Entry*> live;
    for (auto& [key, entry] : entries)
        live.push_back(&entry);
    std::sort(live.begin(), live.end(),
              [](const Entry* a, const Entry* b) { return a->place.first < b->place.first; });
    for (Entry* entry : live) {
        const auto from = old.begin() + static_cast<std::ptrdiff_t>(entry->place.first * kFloatsPerCorner);
        entry->place.first = corners();
        texels.insert(texels.end(), from,
                      from + static_cast<std::ptrdiff_t>(entry->place.corners * kFloatsPerCorner));
    }
    deadCorners = 0;
    uploaded = 0;  // everything moved
}

unsigned MeshPack::Upload() {
    const int texelCount = static_cast<int>(texels.size() / 4);
    const int rows = std::max(1, (texelCount + kWidth - 1) / kWidth);
    if (texture == 0) {
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    } else {
        glBindTexture(GL_TEXTURE_2D, texture);
    }
    if (rows > textureRows) {
        // Room to grow by half again before the next reallocation.
        textureRows = std::max(rows, textureRows + textureRows / 2);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, kWidth, textureRows, 0, GL_RGBA, GL_FLOAT, nullptr);
        uploaded = 0;
    }
    // Whole rows from the one the texels uploaded so far end in; the last row is padded with zeros.
    if (uploaded < texelCount) {
        const int staleFrom = uploaded / kWidth;
        std::vector<float> rowsData(texels.begin() + static_cast<std::ptrdiff_t>(staleFrom) * kWidth * 4,
                                    texels.end());
        rowsData.resize(static_cast<size_t>(rows - staleFrom) * kWidth * 4, 0.0f);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, staleFrom, kWidth, rows - staleFrom, GL_RGBA, GL_FLOAT,
                        rowsData.data());
        uploaded = texelCount;
    }
    return texture;
}

}  // namespace engine::gfx
