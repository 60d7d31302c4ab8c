#pragma once
// The solid parts of one object baked into a single vertex buffer, so that a keeper of sixteen
// parts or the whole pitch is one draw call: a software rasteriser pays a fixed price per draw.
// Each vertex carries its part's colour and mown stripes; the parts that cast a shadow come
// first, so the shadow pass draws a prefix of the indices.
#include "platform/core/Math.h"
#include "platform/render/gl/GlFunctions.h"

#include <cstdint>
#include <vector>

namespace engine {

class MeshRenderer;

class PartBatch {
public:
    PartBatch() = default;
    ~PartBatch();
    PartBatch(const PartBatch&) = delete;
    PartBatch& operator=(const PartBatch&) = delete;

    // A number that changes when any field of the parts does, so a stale batch is rebuilt.
    static uint64_t signature(const std::vector<const MeshRenderer*>& parts);
    // Builds from solid parts (alpha 1) in the object's local space.
    void build(const std::vector<const MeshRenderer*>& parts, uint64_t signature);

    uint64_t signatureBuilt() const { return signature_; }
    bool empty() const { return indexCount_ == 0; }
    bool castsShadow() const { return casterIndexCount_ > 0; }
    // A sphere around every part, in the object's local space.
    Vec3 centre() const { return centre_; }
    float radius() const { return radius_; }

    void draw() const;
    void drawCasters() const;

    // Frame the batch was last drawn in, to drop batches of objects that are gone.
    uint64_t lastUsedFrame = 0;

private:
    void release();

    GLuint vao_ = 0;
    GLuint vertices_ = 0;
    GLuint indices_ = 0;
    GLsizei indexCount_ = 0;
    GLsizei casterIndexCount_ = 0;
    uint64_t signature_ = 0;
    Vec3 centre_{0.0f};
    float radius_ = 0.0f;
};

// The placement of a part's unit shape inside its object, capsules kept round at the ends;
// `capsuleHeight` receives the height in diameters the capsule shape is built with.
Mat4 partMatrix(const MeshRenderer& part, float& capsuleHeight);

} // namespace engine
