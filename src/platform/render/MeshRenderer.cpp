/*
 * Turns a part's text and numbers into a shape and a matrix. The name is looked up afresh on each
 * kind() call, so a later change of mesh takes effect, though only created() warns about it.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/Log.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

void MeshRenderer::reflect(Reflect<MeshRenderer>& r) {
    r.field("mesh", &MeshRenderer::mesh)
        .field("color", &MeshRenderer::color)
        .field("size", &MeshRenderer::size)
        .field("offset", &MeshRenderer::offset)
        .field("rotation", &MeshRenderer::rotation)
        .field("castShadow", &MeshRenderer::castShadow)
        .field("stripes", &MeshRenderer::stripes);
}

void MeshRenderer::created() {
    if (!MeshBuilder::kindFromName(mesh)) {
        Log::warning("MeshRenderer on \"" + gameObject().name() + "\": unknown mesh \"" + mesh +
                     "\", drawn as a box");
    }
}

MeshKind MeshRenderer::kind() const {
    return MeshBuilder::kindFromName(mesh).value_or(MeshKind::Box);
}

// Size applies first, along the shape's own axes: unrotated, a corner at x = 0.5 with size 2 and
// offset 3 lands at 4.
Mat4 MeshRenderer::localMatrix() const {
    Mat4 m = glm::translate(Mat4(1.0f), offset);
    m = m * glm::mat4_cast(eulerDegrees(rotation));
    return glm::scale(m, size);
}

} // namespace engine
