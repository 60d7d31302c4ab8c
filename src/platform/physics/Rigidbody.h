#pragma once
// A body moved by the physics world: a ragdoll's limb falling and tumbling after a knock-down.
// Its solid colliders (on its object and on descendants without a Rigidbody of their own) make
// its shape; the world writes its pose back to the object after each step. A kinematic body is
// not simulated: its colliders follow the object's transform like those without a body.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"

class btRigidBody;

namespace engine {

class PhysicsWorld;

class Rigidbody : public Component {
public:
    float mass = 1.0f;         // kilograms; must be positive
    bool useGravity = true;    // falls under the world's gravity
    bool isKinematic = false;  // moved by its transform, never by the world
    float drag = 0.0f;         // per second: linear speed decays as exp(-drag × t)
    float angularDrag = 0.05f; // per second: turning speed decays as exp(-angularDrag × t)

    static void reflect(Reflect<Rigidbody>& r);
    void created() override;
    void start() override;
    void destroyed() override;

    // Velocity, in units per second and world axes. Before the body's first step it is the
    // velocity it will start with.
    Vec3 velocity() const;
    void setVelocity(const Vec3& v);
    // Radians per second about world axes.
    Vec3 angularVelocity() const;
    void setAngularVelocity(const Vec3& w);

    // Instantaneous changes of momentum (kg·units/s), in world axes: velocity changes by
    // impulse / mass at once. Ignored on a kinematic body. At a world point the body also
    // starts turning.
    void addImpulse(const Vec3& worldImpulse);
    void addImpulseAtPosition(const Vec3& worldImpulse, const Vec3& worldPoint);

    // The mass the world uses: `mass`, or 1 when that is not a positive number.
    float effectiveMass() const;
    // Simulated in the world this step (dynamic, active and built).
    bool simulated() const { return body_ != nullptr; }
    // Put to rest by the world: it has lain still for half a second and is no longer moved until
    // an impulse, a new velocity, the game or a body moving into it wakes it.
    bool resting() const;

private:
    friend class PhysicsWorld;
    void joinWorld();

    PhysicsWorld* world_ = nullptr;
    btRigidBody* body_ = nullptr;
    // Held until the body is built, and kept while it is out of the world.
    Vec3 pendingVelocity_{0.0f};
    Vec3 pendingAngularVelocity_{0.0f};
    // Centre of mass in the object's frame, from the body's colliders.
    Vec3 centerOfMass_{0.0f};
};

} // namespace engine
