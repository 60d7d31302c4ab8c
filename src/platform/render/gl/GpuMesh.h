#pragma once
// A mesh uploaded to the GPU: interleaved position and normal, 32-bit indices.
#include "platform/render/MeshBuilder.h"
#include "platform/render/gl/GlFunctions.h"

namespace engine {

class GpuMesh {
public:
    explicit GpuMesh(const Mesh& mesh);
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    void draw() const;

private:
    GLuint vao_ = 0;
    GLuint vertices_ = 0;
    GLuint indices_ = 0;
    GLsizei indexCount_ = 0;
};

} // namespace engine
