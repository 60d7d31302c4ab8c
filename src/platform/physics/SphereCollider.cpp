/*
 * Describes a sphere by its centre and unscaled radius, with the radius in the vector's x.
 */
#include "platform/physics/SphereCollider.h"

namespace engine {

void SphereCollider::reflect(Reflect<SphereCollider>& r) {
    reflectCommon(r);
    r.field("radius", &SphereCollider::radius);
}

ShapeDesc SphereCollider::shapeDesc() const {
    return {ShapeKind::Sphere, center, Vec3(radius, 0.0f, 0.0f), 1};
}

} // namespace engine
