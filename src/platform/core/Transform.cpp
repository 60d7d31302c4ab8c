#include "platform/core/Transform.h"

#include "platform/core/GameObject.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

Transform* Transform::parent() const {
    GameObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

// The same sums as a walk to the root would make, so that cached and fresh poses agree exactly.
const Transform::WorldCache& Transform::world() const {
    if (!worldStale_) {
        return world_;
    }
    if (const Transform* p = parent()) {
        const WorldCache& up = p->world();
        world_.position = up.position + up.rotation * (up.scale * localPosition_);
        world_.rotation = up.rotation * localRotation_;
        world_.scale = up.scale * localScale_;
    } else {
        world_.position = localPosition_;
        world_.rotation = localRotation_;
        world_.scale = localScale_;
    }
    worldStale_ = false;
    return world_;
}

void Transform::markMoved() {
    // A stale transform's descendants are stale already: only a fresh one has any to mark.
    if (worldStale_) {
        return;
    }
    worldStale_ = true;
    ++moves_;
    for (GameObject* child : owner_.children()) {
        child->transform().markMoved();
    }
}

void Transform::setPosition(const Vec3& world) {
    const Transform* p = parent();
    if (!p) {
        setLocalPosition(world);
        return;
    }
    Vec3 s = p->lossyScale();
    Vec3 local = glm::inverse(p->rotation()) * (world - p->position());
    setLocalPosition(Vec3(s.x != 0.0f ? local.x / s.x : 0.0f, s.y != 0.0f ? local.y / s.y : 0.0f,
                          s.z != 0.0f ? local.z / s.z : 0.0f));
}

void Transform::setRotation(const Quat& world) {
    const Transform* p = parent();
    localRotation_ = glm::normalize(p ? glm::inverse(p->rotation()) * world : world);
    markMoved();
}

Mat4 Transform::localToWorld() const {
    Mat4 m = glm::translate(Mat4(1.0f), position()) * glm::mat4_cast(rotation());
    return glm::scale(m, lossyScale());
}

void Transform::lookAt(const Vec3& target) {
    Quat current = rotation();
    setRotation(lookRotation(target - position(), kWorldUp, current));
}

void Transform::translateSelf(const Vec3& delta) {
    // In the parent's space the own axes are the local rotation's; only the parent's scale is
    // left to undo, so no world pose is needed.
    Vec3 local = localRotation_ * delta;
    if (const Transform* p = parent()) {
        Vec3 s = p->lossyScale();
        local = Vec3(s.x != 0.0f ? local.x / s.x : 0.0f, s.y != 0.0f ? local.y / s.y : 0.0f,
                     s.z != 0.0f ? local.z / s.z : 0.0f);
    }
    localPosition_ += local;
    markMoved();
}

void Transform::translateWorld(const Vec3& delta) {
    setPosition(position() + delta);
}

void Transform::rotateAboutUp(float degrees) {
    rotateSelf(kWorldUp, degrees);
}

void Transform::rotateSelf(const Vec3& axis, float degrees) {
    localRotation_ = glm::normalize(localRotation_ * glm::angleAxis(glm::radians(degrees), axis));
    markMoved();
}

} // namespace engine
