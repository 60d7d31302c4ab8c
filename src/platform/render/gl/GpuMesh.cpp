/*
 * Packs a mesh's positions and normals into one buffer, records its layout and the index buffer in
 * a vertex array, and later draws by binding that array alone; the same GL context must be current
 * from construction to destruction.
 */
#include "platform/render/gl/GpuMesh.h"

#include <vector>

namespace engine {

GpuMesh::GpuMesh(const Mesh& mesh) {
    std::vector<float> interleaved;
    interleaved.reserve(mesh.positions.size() * 6);
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
        const Vec3& p = mesh.positions[i];
        // Read with the position's index, so the mesh needs at least as many normals as positions.
        const Vec3& n = mesh.normals[i];
        interleaved.insert(interleaved.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
    }
    indexCount_ = static_cast<GLsizei>(mesh.indices.size());
    gl::GenVertexArrays(1, &vao_);
    gl::BindVertexArray(vao_);
    gl::GenBuffers(1, &vertices_);
    gl::BindBuffer(GL_ARRAY_BUFFER, vertices_);
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)),
                   interleaved.data(), GL_STATIC_DRAW);
    gl::GenBuffers(1, &indices_);
    // The bound vertex array remembers this binding, which is why draw() never binds the indices
    // itself.
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    gl::BufferData(GL_ELEMENT_ARRAY_BUFFER,
                   static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
                   mesh.indices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(6 * sizeof(float));
    gl::EnableVertexAttribArray(0);
    gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    gl::EnableVertexAttribArray(1);
    // The normal follows three floats of position: byte 12 of a 24-byte vertex.
    gl::VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(3 * sizeof(float)));
    gl::BindVertexArray(0);
}

GpuMesh::~GpuMesh() {
    gl::DeleteBuffers(1, &indices_);
    gl::DeleteBuffers(1, &vertices_);
    gl::DeleteVertexArrays(1, &vao_);
}

void GpuMesh::draw() const {
    gl::BindVertexArray(vao_);
    gl::DrawElements(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr);
}

} // namespace engine
