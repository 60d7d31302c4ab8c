/*
 * Reflects the capsule's fields and packs radius and full height into the x and y of the shared
 * size vector; z stays unused.
 */
#include "platform/physics/CapsuleCollider.h"

namespace engine {

void CapsuleCollider::reflect(Reflect<CapsuleCollider>& r) {
    reflectCommon(r);
    r.field("radius", &CapsuleCollider::radius)
        .field("height", &CapsuleCollider::height)
        .field("direction", &CapsuleCollider::direction);
}

ShapeDesc CapsuleCollider::shapeDesc() const {
    return {ShapeKind::Capsule, center, Vec3(radius, height, 0.0f), direction};
}

} // namespace engine
