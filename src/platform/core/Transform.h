#pragma once
// Position, rotation and scale of a scene object, local to its parent and in the world. The world
// pose is kept from one read to the next and worked out again only after this transform or one of
// its ancestors changed (a changed transform marks its subtree; an already marked one has every
// descendant marked too, so marking stops there).
#include "platform/core/Math.h"

#include <cstdint>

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
    void setLocalPosition(const Vec3& p) {
        localPosition_ = p;
        markMoved();
    }
    void setLocalRotation(const Quat& q) {
        localRotation_ = glm::normalize(q);
        markMoved();
    }
    void setLocalScale(const Vec3& s) {
        localScale_ = s;
        markMoved();
    }

    // World space.
    Vec3 position() const { return world().position; }
    Quat rotation() const { return world().rotation; }
    Vec3 lossyScale() const { return world().scale; }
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

    // The world pose is to be worked out again: this transform or its place in the hierarchy
    // changed. Called by the setters and by the hierarchy itself.
    void markMoved();
    // How many times the world pose was marked to be worked out again. A reader that took the
    // pose and this count together knows, while the count stands still, that neither this
    // transform nor an ancestor nor the chain of parents has changed since: nothing to compare.
    uint64_t moves() const { return moves_; }

private:
    struct WorldCache {
        Vec3 position{0.0f};
        Quat rotation = identityRotation();
        Vec3 scale{1.0f};
    };
    const WorldCache& world() const;

    GameObject& owner_;
    Vec3 localPosition_{0.0f};
    Quat localRotation_ = identityRotation();
    Vec3 localScale_{1.0f};
    mutable WorldCache world_;
    mutable bool worldStale_ = true;
    uint64_t moves_ = 0;
};

} // namespace engine
