#pragma once
// Holds a ragdoll's limb to the body it hangs from (shoulder, hip, knee, neck): a ball joint
// that lets the limb swing within a cone about its twist axis and twist within a range. Sits
// beside the limb's Rigidbody. The two joined bodies never collide with each other and never
// report trigger entries to each other.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;

class RagdollJoint : public Component {
public:
    Rigidbody* connectedBody = nullptr; // the body held to; null holds the limb to the world
    Vec3 anchor{0.0f};                  // the pivot, in this object's local space
    Vec3 axis{0.0f, 1.0f, 0.0f};        // the twist axis (along the limb), local space
    float swingLimitDegrees = 45.0f;    // half-angle of the cone the limb may swing in
    float twistLimitDegrees = 20.0f;    // twist either way about the axis

    static void reflect(Reflect<RagdollJoint>& r);
    void created() override;
    void start() override;
    void destroyed() override;

    // Holding its two bodies together in the world this step.
    bool engaged() const { return engaged_; }

private:
    friend class PhysicsWorld;
    void joinWorld();

    PhysicsWorld* world_ = nullptr;
    bool engaged_ = false;
};

} // namespace engine
