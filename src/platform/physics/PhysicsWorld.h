#pragma once
// The physics world: colliders, rigid bodies, joints and trigger entry, on Bullet. Add it to the
// engine with addModule<PhysicsWorld>(); the components join it when created or started and
// leave when destroyed. Each fixed step (phase 3 of the frame, after the components'
// physics-step hooks) it:
//   1. follows the objects: colliders join or leave with their objects' active flags (one that
//      waits outside costs the step a look at that flag); colliders without a dynamic body (the
//      ball, keeper rings, walkers) take their object's world pose and scale, and one whose
//      object stays put costs a comparison of its transform's count of moves; bodies join or leave
//      with their objects' active flags, and a body whose object was moved by the game is moved
//      with it;
//   2. moves the world by exactly one fixed step;
//   3. writes the dynamic bodies' poses back to their objects;
//   4. delivers trigger entries.
//
// A collider moved by its transform that reports its moves (Collider::reportMove, the ball) is
// tested along the way it moved since the last step too: what it passed counts as overlapping
// at this step (see SweptContact).
//
// Trigger entry: a pair of colliders, at least one a trigger, whose shapes overlap is entered at
// the first step it overlaps; triggerEnter(other) is called on every enabled, started component
// of both objects (the earlier-registered collider's object first), once per entry. A pair that
// stops overlapping and overlaps again is a new entry. Colliders of the same body or the same
// object, and bodies joined by a RagdollJoint, never enter each other.
//
// The ground is a static plane at groundHeight (0 by default) that only bodies touch.
#include "platform/core/Math.h"
#include "platform/core/Module.h"

#include <cstddef>
#include <memory>

namespace engine {

class Engine;

class Collider;
class Rigidbody;
class RagdollJoint;

class PhysicsWorld : public Module {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void attached(Engine& engine) override { engine_ = &engine; }

    // World settings.
    Vec3 gravity() const { return gravity_; }
    void setGravity(const Vec3& g);
    float groundHeight() const { return groundHeight_; }
    void setGroundHeight(float y);
    bool groundEnabled() const { return groundEnabled_; }
    void setGroundEnabled(bool on);

    // Called by the components.
    void addCollider(Collider& c);
    void removeCollider(Collider& c);
    void addBody(Rigidbody& b);
    void removeBody(Rigidbody& b);
    void addJoint(RagdollJoint& j);
    void removeJoint(RagdollJoint& j);
    void noteMove(Collider& c, const Vec3& fromPosition);

    // Colliders and bodies taking part in the last step, for diagnostics.
    std::size_t collidersInWorld() const;
    std::size_t bodiesInWorld() const;

    // Module hooks.
    void physicsStep(float fixedDeltaSeconds) override;

private:
    Engine* engine_ = nullptr;
    uint64_t unattachedSteps_ = 0;
    struct Impl;
    std::unique_ptr<Impl> impl_;
    Vec3 gravity_{0.0f, -9.81f, 0.0f};
    float groundHeight_ = 0.0f;
    bool groundEnabled_ = true;
};

} // namespace engine
