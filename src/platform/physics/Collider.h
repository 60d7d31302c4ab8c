#pragma once
// Base of the collision volumes: a shape placed on its object, solid or a trigger. A collider
// without a Rigidbody (or under a kinematic one) is moved by its object's transform; a solid
// collider under a dynamic Rigidbody becomes part of that body's shape.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;

enum class ShapeKind { Sphere, Box, Capsule };

// What a collider asks the world to build, in the object's own (unscaled) frame.
struct ShapeDesc {
    ShapeKind kind = ShapeKind::Sphere;
    Vec3 center{0.0f};
    // Sphere: radius in x. Box: full size. Capsule: radius in x, total height in y.
    Vec3 size{0.0f};
    int direction = 1; // capsule axis: 0 x, 1 y, 2 z

    bool operator==(const ShapeDesc&) const = default;
};

class Collider : public Component {
public:
    bool isTrigger = false; // reports entries and never pushes anything
    Vec3 center{0.0f};      // units, in the object's local space

    void created() override;
    void start() override;
    void destroyed() override;

    virtual ShapeDesc shapeDesc() const = 0;
    // Swept contact, for fast movers (the ball): the object has just moved in a straight line
    // from `fromPosition` (world) to where it is now, and the next physics step tests this
    // collider along the whole way, not only where it ends. A move not reported (a jump back to
    // a resting point, a placement) counts only where it ends. Ignored while the collider is
    // disabled or its object inactive.
    void reportMove(const Vec3& fromPosition);
    // The Rigidbody on this object or its nearest ancestor; null when none.
    Rigidbody* attachedRigidbody() const;

protected:
    template <class T> static void reflectCommon(Reflect<T>& r) {
        r.field("isTrigger", &Collider::isTrigger).field("center", &Collider::center);
    }

private:
    friend class PhysicsWorld;
    void joinWorld();

    PhysicsWorld* world_ = nullptr;
};

} // namespace engine
