/*
 * Builds rotations from a direction or from Euler angles and turns them back into angles, handling
 * the directions and pitches where the plain formulas break down.
 */
#include "platform/core/Math.h"

#include <cmath>

namespace engine {

Quat lookRotation(const Vec3& forward, const Vec3& up, const Quat& fallback) {
    float len = glm::length(forward);
    if (len < 1e-6f) {
        return fallback;
    }
    Vec3 f = forward / len;
    Vec3 r = glm::cross(up, f);
    float rlen = glm::length(r);
    if (rlen < 1e-6f) {
        // Looking straight up or down: keep the current right axis.
        Vec3 oldRight = fallback * kWorldRight;
        // Taking away the part along f leaves a right axis perpendicular to it.
        r = oldRight - f * glm::dot(oldRight, f);
        rlen = glm::length(r);
        if (rlen < 1e-6f) {
            return fallback;
        }
    }
    r /= rlen;
    Vec3 u = glm::cross(f, r);
    // The columns are where x, y and z end up: right, up and forward.
    glm::mat3 basis(r, u, f);
    return glm::normalize(glm::quat_cast(basis));
}

Quat eulerDegrees(const Vec3& degrees) {
    Vec3 rad = glm::radians(degrees);
    Quat qy = glm::angleAxis(rad.y, kWorldUp);
    Quat qx = glm::angleAxis(rad.x, kWorldRight);
    Quat qz = glm::angleAxis(rad.z, kWorldForward);
    return qy * qx * qz;
}

Vec3 toEulerDegrees(const Quat& q) {
    // Inverse of eulerDegrees: R = Ry * Rx * Rz.
    glm::mat3 m = glm::mat3_cast(q);
    // m[col][row]
    float sx = -m[2][1];
    // Rounding can push the sine just past 1, where asin gives NaN.
    sx = std::fmax(-1.0f, std::fmin(1.0f, sx));
    float x = std::asin(sx);
    float y, z;
    if (std::fabs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Near a pitch of 90 degrees yaw and roll turn about the same axis, so the whole turn goes
        // into y.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return glm::degrees(Vec3(x, y, z));
}

} // namespace engine
