/*
 * Bakes a list of parts into one indexed mesh, applying each part's matrix on the CPU so that a
 * draw needs just the object's own matrix. The caller hashes the parts with signature(), compares
 * the result with signatureBuilt() and hands it to build() when they differ. build() frees the
 * previous buffers before it makes new ones, and the destructor frees the last. draw() and
 * drawCasters() share the same buffers and differ in the index count alone.
 */
#include "platform/render/gl/PartBatch.h"

#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Capsule shapes are built per height-to-diameter ratio in steps of this much.
constexpr float kCapsuleRatioStep = 0.1f;
// Position, normal, colour, stripes (count and the part's own z from -0.5 to 0.5).
constexpr int kFloatsPerVertex = 12;

// Continues a 64-bit FNV-1a hash: xor a byte in, then multiply by the prime, wrapping on overflow.
// The result depends on the order of the bytes and of the calls.
uint64_t mixIn(uint64_t h, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        h = (h ^ bytes[i]) * 0x100000001B3ull;
    }
    return h;
}

} // namespace

Mat4 partMatrix(const MeshRenderer& part, float& capsuleHeight) {
    Mat4 m = part.localMatrix();
    capsuleHeight = 1.0f;
    if (part.kind() == MeshKind::Capsule) {
        // The tiny floor avoids dividing by a zero width. A size of 0.5 by 1.23 gives the ratio
        // 2.46, rounded to 2.5, and y is then scaled by 1 / 2.5 = 0.4 because the mesh already has
        // that height.
        float ratio = std::max(1.0f, part.size.y / std::max(part.size.x, 1e-4f));
        capsuleHeight = std::round(ratio / kCapsuleRatioStep) * kCapsuleRatioStep;
        m = glm::scale(m, Vec3(1.0f, 1.0f / capsuleHeight, 1.0f));
    }
    return m;
}

PartBatch::~PartBatch() {
    release();
}

void PartBatch::release() {
    // A batch that uploaded nothing has no names, so releasing it makes no GL call.
    if (vao_) {
        gl::DeleteBuffers(1, &indices_);
        gl::DeleteBuffers(1, &vertices_);
        gl::DeleteVertexArrays(1, &vao_);
    }
    vao_ = vertices_ = indices_ = 0;
    indexCount_ = casterIndexCount_ = 0;
}

uint64_t PartBatch::signature(const std::vector<const MeshRenderer*>& parts) {
    uint64_t h = 0xCBF29CE484222325ull;
    for (const MeshRenderer* p : parts) {
        MeshKind kind = p->kind();
        h = mixIn(h, &kind, sizeof kind);
        h = mixIn(h, &p->color, sizeof p->color);
        h = mixIn(h, &p->size, sizeof p->size);
        h = mixIn(h, &p->offset, sizeof p->offset);
        h = mixIn(h, &p->rotation, sizeof p->rotation);
        h = mixIn(h, &p->castShadow, sizeof p->castShadow);
        h = mixIn(h, &p->stripes, sizeof p->stripes);
    }
    return h;
}

void PartBatch::build(const std::vector<const MeshRenderer*>& parts, uint64_t signature) {
    release();
    signature_ = signature;
    std::vector<const MeshRenderer*> ordered = parts;
    std::stable_partition(ordered.begin(), ordered.end(),
                          [](const MeshRenderer* p) { return p->castShadow; });
    std::vector<float> vertices;
    std::vector<uint32_t> indices;
    Vec3 lo(1e30f), hi(-1e30f);
    for (const MeshRenderer* p : ordered) {
        float capsuleHeight = 1.0f;
        Mat4 m = partMatrix(*p, capsuleHeight);
        glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(m)));
        Mesh mesh = MeshBuilder::build(p->kind(), capsuleHeight);
        // Each shape's indices start at 0, so they are moved past the vertices already baked: with
        // 48 floats stored, base is 48 / 12 = 4 and index 2 becomes 6.
        auto base = static_cast<uint32_t>(vertices.size() / kFloatsPerVertex);
        auto stripes = static_cast<float>(std::max(0, p->stripes));
        for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
            Vec3 pos = Vec3(m * Vec4(mesh.positions[i], 1.0f));
            Vec3 n = glm::normalize(normals * mesh.normals[i]);
            lo = glm::min(lo, pos);
            hi = glm::max(hi, pos);
            // The stripes run along the part's own z, from its back edge to its front edge.
            float unitZ = mesh.positions[i].z;
            vertices.insert(vertices.end(), {pos.x, pos.y, pos.z, n.x, n.y, n.z, p->color.x,
                                             p->color.y, p->color.z, p->color.w, stripes, unitZ});
        }
        for (uint32_t index : mesh.indices) {
            indices.push_back(base + index);
        }
        // Casters come first, so the last one leaves this at the length of their prefix.
        if (p->castShadow) {
            casterIndexCount_ = static_cast<GLsizei>(indices.size());
        }
    }
    indexCount_ = static_cast<GLsizei>(indices.size());
    // Nothing is uploaded, and the bounds keep their earlier values: check empty() before using
    // them or drawing.
    if (indices.empty()) {
        return;
    }
    // The sphere passes through the corners of the bounding box: from (0, 0, 0) to (2, 4, 4) the
    // centre is (1, 2, 2) and the radius 6 / 2 = 3.
    centre_ = (lo + hi) * 0.5f;
    radius_ = glm::length(hi - lo) * 0.5f;

    gl::GenVertexArrays(1, &vao_);
    gl::BindVertexArray(vao_);
    gl::GenBuffers(1, &vertices_);
    gl::BindBuffer(GL_ARRAY_BUFFER, vertices_);
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)),
                   vertices.data(), GL_STATIC_DRAW);
    gl::GenBuffers(1, &indices_);
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    gl::BufferData(GL_ELEMENT_ARRAY_BUFFER,
                   static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                   GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(kFloatsPerVertex * sizeof(float));
    // Offsets run 0, 3, 6, 10 and end at 12 floats; sizes and order must match the insert above
    // and kFloatsPerVertex.
    const int sizes[4] = {3, 3, 4, 2};
    std::size_t offset = 0;
    for (GLuint a = 0; a < 4; ++a) {
        gl::EnableVertexAttribArray(a);
        gl::VertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride,
                                reinterpret_cast<const void*>(offset * sizeof(float)));
        offset += static_cast<std::size_t>(sizes[a]);
    }
    gl::BindVertexArray(0);
}

void PartBatch::draw() const {
    gl::BindVertexArray(vao_);
    gl::DrawElements(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr);
}

void PartBatch::drawCasters() const {
    gl::BindVertexArray(vao_);
    gl::DrawElements(GL_TRIANGLES, casterIndexCount_, GL_UNSIGNED_INT, nullptr);
}

} // namespace engine
