#pragma once
// Vector maths of the engine: y is up, z is forward (the goals are laid along +z), x is right.
// Rotations are unit quaternions; a positive turn about up turns forward towards right.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using IVec2 = glm::ivec2;
using IVec3 = glm::ivec3;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr Vec3 kWorldUp{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 kWorldForward{0.0f, 0.0f, 1.0f};
inline constexpr Vec3 kWorldRight{1.0f, 0.0f, 0.0f};

inline Quat identityRotation() {
    return Quat(1.0f, 0.0f, 0.0f, 0.0f);
}

// Rotation whose forward axis points along `forward` and whose up axis is as close to `up` as it
// can be. A zero or vertical `forward` keeps `fallback`.
Quat lookRotation(const Vec3& forward, const Vec3& up, const Quat& fallback);

// Rotation from Euler angles in degrees, applied about z, then x, then y (yaw last).
Quat eulerDegrees(const Vec3& degrees);
Vec3 toEulerDegrees(const Quat& q);

} // namespace engine
