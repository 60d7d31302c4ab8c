/*
 * Works out the camera's vertical field of view and its shake. A shake is stored only as
 * amplitude, length and start time; shakeOffset() computes the offset from the clock at each call,
 * so nothing has to be updated per frame or reset at the end.
 */
#include "platform/render/Camera.h"

#include "platform/core/Engine.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Shake wobble frequencies across and up, in radians per second: uneven, so it never looks like
// a regular swing.
constexpr double kShakeAcross = 71.0;
constexpr double kShakeUp = 53.0;

} // namespace

void Camera::reflect(Reflect<Camera>& r) {
    r.field("fieldOfView", &Camera::fieldOfView)
        .field("minHorizontalFieldOfView", &Camera::minHorizontalFieldOfView)
        .field("nearClip", &Camera::nearClip)
        .field("farClip", &Camera::farClip)
        .field("clearColor", &Camera::clearColor);
}

float Camera::verticalFieldOfView(float aspect) const {
    constexpr float kMinFieldOfView = 1.0f;
    constexpr float kMaxFieldOfView = 170.0f;
    const float own = std::clamp(fieldOfView, kMinFieldOfView, kMaxFieldOfView);
    // Negated tests, so that NaN also ends here.
    if (!(minHorizontalFieldOfView > 0.0f) || !(aspect > 0.0f)) {
        return own;
    }
    const float across = std::min(minHorizontalFieldOfView, kMaxFieldOfView);
    // With 60 degrees across and an aspect of 0.5, tan(30°) / 0.5 = 1.155, whose arctangent is
    // 49.1°, so about 98.2 degrees are needed.
    const float needed =
        glm::degrees(2.0f * std::atan(std::tan(glm::radians(across) * 0.5f) / aspect));
    if (needed <= own) {
        return own;
    }
    // The cap limits only the widening: a fieldOfView of 120 stays 120.
    return std::max(own, std::min(needed, kMaxTallFieldOfView));
}

void Camera::shake(float amplitude, float seconds) {
    if (!(amplitude > 0.0f) || !(seconds > 0.0f)) {
        return;
    }
    Vec2 now = shakeOffset();
    // Compared with the offset at this instant, not with the running amplitude: a shake of 1 at
    // half time moves at most 0.25 per axis, so one of 0.4 replaces it.
    if (glm::length(now) > amplitude) {
        return;
    }
    shakeAmplitude_ = amplitude;
    shakeSeconds_ = seconds;
    shakeStart_ = engine().time().realtimeSinceStartup();
}

Vec2 Camera::shakeOffset() const {
    if (shakeAmplitude_ <= 0.0f) {
        return Vec2(0.0f);
    }
    double t = engine().time().realtimeSinceStartup() - shakeStart_;
    if (t < 0.0 || t >= shakeSeconds_) {
        return Vec2(0.0f);
    }
    float left = 1.0f - static_cast<float>(t) / shakeSeconds_;
    float a = shakeAmplitude_ * left * left;
    return {a * static_cast<float>(std::sin(t * kShakeAcross)),
            a * static_cast<float>(std::sin(t * kShakeUp + 1.3))};
}

// A disabled camera does not end the search; later objects are still tried.
Camera* activeCamera(Engine& engine) {
    for (GameObject* o : engine.objects()) {
        if (!o->activeInHierarchy()) {
            continue;
        }
        if (Camera* c = o->getComponent<Camera>(); c && c->enabled()) {
            return c;
        }
    }
    return nullptr;
}

} // namespace engine
