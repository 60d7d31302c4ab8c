/*
 * Reflects the box's fields and describes it by its unscaled centre and size.
 */
#include "platform/physics/BoxCollider.h"

namespace engine {

void BoxCollider::reflect(Reflect<BoxCollider>& r) {
    reflectCommon(r);
    r.field("size", &BoxCollider::size);
}

ShapeDesc BoxCollider::shapeDesc() const {
    return {ShapeKind::Box, center, size, 1};
}

} // namespace engine
