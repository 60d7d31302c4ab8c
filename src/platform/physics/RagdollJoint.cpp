/*
 * Enters a joint into the physics world and takes it out when it is destroyed. created() and
 * start() both go through joinWorld(), which does nothing once world_ is set. No method here
 * assigns world_; that is left to PhysicsWorld, a friend class.
 */
#include "platform/physics/RagdollJoint.h"

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

void RagdollJoint::reflect(Reflect<RagdollJoint>& r) {
    r.field("connectedBody", &RagdollJoint::connectedBody)
        .field("anchor", &RagdollJoint::anchor)
        .field("axis", &RagdollJoint::axis)
        .field("swingLimitDegrees", &RagdollJoint::swingLimitDegrees)
        .field("twistLimitDegrees", &RagdollJoint::twistLimitDegrees);
}

void RagdollJoint::created() {
    joinWorld();
}

// Again at start, for a world added after this joint was created.
void RagdollJoint::start() {
    joinWorld();
}

void RagdollJoint::destroyed() {
    if (world_) {
        world_->removeJoint(*this);
    }
}

void RagdollJoint::joinWorld() {
    if (world_) {
        return;
    }
    if (PhysicsWorld* w = engine().module<PhysicsWorld>()) {
        w->addJoint(*this);
    }
}

} // namespace engine
