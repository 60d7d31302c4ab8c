#pragma once
// Position, rotation and scale of a scene object, local to its parent and in the world.
#include "platform/core/Math.h"

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }
    Transform* parent() const;

    // Local to the parent (or to the world for a root object).
    const Vec3& localPosition() const { return localPosition_; }
    const Quat& localRotation() const { return localRotation_; }
    const Vec3& localScale() const { return localScale_; }
    void setLocalPosition(const Vec3& p) { localPosition_ = p; }
    void setLocalRotation(const Quat& q) { localRotation_ = glm::normalize(q); }
    void setLocalScale(const Vec3& s) { localScale_ = s; }

    // World space.
    Vec3 position() const;
    Quat rotation() const;
    Vec3 lossyScale() const;
    void setPosition(const Vec3& world);
    void setRotation(const Quat& world);
    Mat4 localToWorld() const;

    Vec3 forward() const { return rotation() * kWorldForward; }
    Vec3 up() const { return rotation() * kWorldUp; }
    Vec3 right() const { return rotation() * kWorldRight; }

    // Turns the object so that its forward axis points at `target`, keeping the world's up as up.
    void lookAt(const Vec3& target);
    // Moves by `delta` measured along the object's own axes (scale not applied).
    void translateSelf(const Vec3& delta);
    // Moves by `delta` in world axes.
    void translateWorld(const Vec3& delta);
    // Rotates about the object's own up axis by `degrees`.
    void rotateAboutUp(float degrees);
    // Rotates about an axis of the object's own frame by `degrees`.
    void rotateSelf(const Vec3& axis, float degrees);

private:
    GameObject& owner_;
    Vec3 localPosition_{0.0f};
    Quat localRotation_ = identityRotation();
    Vec3 localScale_{1.0f};
};

} // namespace engine
