/*
 * Keeps a vertex array, an interleaved vertex buffer and an index buffer for the meshes handed to
 * Get, filed by address. Get uploads again when the weak handle or the version no longer matches,
 * and DropUnused frees the entries whose mesh has died. The GL calls, those in the destructor
 * included, need the context to be current.
 */
#include "platform/gfx/gpu_meshes.h"

#include <vector>

#include "platform/gfx/gl.h"

namespace engine::gfx {

GpuMeshes::~GpuMeshes() {
    for (auto& [key, entry] : entries)
        Free(entry.gpu);
}

const GpuMesh& GpuMeshes::Get(const std::shared_ptr<Mesh>& mesh) {
    Entry& entry = entries[mesh.get()];
    // An address can come back for a new mesh once the old one is gone: the weak handle tells.
    const bool same = !entry.mesh.expired() && entry.mesh.lock() == mesh;
    if (!same || entry.version != mesh->version() || entry.gpu.vertexArray == 0) {
        entry.mesh = mesh;
        entry.version = mesh->version();
        Upload(*mesh, entry.gpu);
    }
    // The reference stays good while other meshes are added, until DropUnused erases the entry.
    return entry.gpu;
}

void GpuMeshes::DropUnused() {
    for (auto it = entries.begin(); it != entries.end();) {
        if (it->second.mesh.expired()) {
            Free(it->second.gpu);
            it = entries.erase(it);
        } else {
            ++it;
        }
    }
}

void GpuMeshes::Upload(const Mesh& mesh, GpuMesh& gpu) {
    // Names are made once; a changed mesh refills the same buffers.
    if (gpu.vertexArray == 0) {
        glGenVertexArrays(1, &gpu.vertexArray);
        glGenBuffers(1, &gpu.vertexBuffer);
        glGenBuffers(1, &gpu.indexBuffer);
    }
    const auto& positions = mesh.vertices();
    const auto& normals = mesh.normals();
    const auto& uvs = mesh.uvs();
    std::vector<float> interleaved;
    interleaved.reserve(positions.size() * 8);
    for (size_t i = 0; i < positions.size(); ++i) {
        // Eight floats a vertex, 32 bytes, with the normal at byte 12 and the uv at byte 24. A
        // short normal or uv list is filled up, so the stride holds.
        const glm::vec3 n = i < normals.size() ? normals[i] : glm::vec3(0, 1, 0);
        const glm::vec2 uv = i < uvs.size() ? uvs[i] : glm::vec2(0.0f);
        interleaved.insert(interleaved.end(),
                           {positions[i].x, positions[i].y, positions[i].z, n.x, n.y, n.z, uv.x, uv.y});
    }
    glBindVertexArray(gpu.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    // An empty mesh uploads no pointer: WebGL reads a zero length with data as "the whole source".
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)),
                 interleaved.empty() ? nullptr : interleaved.data(), GL_STATIC_DRAW);
    const GLsizei stride = 8 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
    // The bound vertex array records this binding, so it must come before the array is unbound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    const auto& triangles = mesh.triangles();
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(triangles.size() * sizeof(uint32_t)),
                 triangles.empty() ? nullptr : triangles.data(), GL_STATIC_DRAW);
    gpu.indexCount = static_cast<int>(triangles.size());
    glBindVertexArray(0);
}

void GpuMeshes::Free(GpuMesh& gpu) {
    if (gpu.vertexArray != 0) glDeleteVertexArrays(1, &gpu.vertexArray);
    if (gpu.vertexBuffer != 0) glDeleteBuffers(1, &gpu.vertexBuffer);
    if (gpu.indexBuffer != 0) glDeleteBuffers(1, &gpu.indexBuffer);
    // Zeroed names make a second Free do nothing and a later Upload create new ones.
    gpu = GpuMesh{};
}

}  // namespace engine::gfx
