#include "platform/render/Camera.h"

namespace engine {

void Camera::reflect(Reflect<Camera>& r) {
    r.field("fieldOfView", &Camera::fieldOfView)
        .field("nearClip", &Camera::nearClip)
        .field("farClip", &Camera::farClip)
        .field("clearColor", &Camera::clearColor);
}

} // namespace engine
