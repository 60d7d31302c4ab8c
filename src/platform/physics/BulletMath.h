#pragma once
// Conversions between the engine's vectors and rotations and Bullet's. Internal to the physics
// world.
#include "platform/core/Math.h"

#include <LinearMath/btTransform.h>

namespace engine {

inline btVector3 toBt(const Vec3& v) {
    return btVector3(v.x, v.y, v.z);
}
inline btQuaternion toBt(const Quat& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
inline Vec3 fromBt(const btVector3& v) {
    return Vec3(v.x(), v.y(), v.z());
}
inline Quat fromBt(const btQuaternion& q) {
    return Quat(q.w(), q.x(), q.y(), q.z());
}
inline btTransform toBt(const Vec3& p, const Quat& q) {
    return btTransform(toBt(q), toBt(p));
}
inline btTransform offsetBy(const Vec3& v) {
    return btTransform(btQuaternion::getIdentity(), toBt(v));
}

} // namespace engine
