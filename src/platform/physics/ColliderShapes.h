#pragma once
// Builds the Bullet shape of a collider description at an object's scale. Bad sizes (zero,
// negative, not a number) log one warning naming the object and fall back to a small size.
#include "platform/physics/Collider.h"

#include <memory>
#include <string_view>

class btConvexShape;

namespace engine {

struct ColliderShape {
    std::unique_ptr<btConvexShape> shape;
    Vec3 offset{0.0f}; // the shape's centre in the object's unscaled frame
    float volume = 0.0f;
};

ColliderShape buildColliderShape(const ShapeDesc& desc, const Vec3& lossyScale,
                                 std::string_view objectName);

} // namespace engine
