/*
 * Ties a collider's life to the physics world: it joins on creation or at start, passes on
 * reported moves while active, and is removed on destruction.
 */
#include "platform/physics/Collider.h"

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

void Collider::created() {
    joinWorld();
}

// Again at start, for a world added after this collider was created.
void Collider::start() {
    joinWorld();
}

void Collider::destroyed() {
    if (world_) {
        world_->removeCollider(*this);
    }
}

void Collider::reportMove(const Vec3& fromPosition) {
    if (world_ && enabled() && gameObject().activeInHierarchy()) {
        world_->noteMove(*this, fromPosition);
    }
}

Rigidbody* Collider::attachedRigidbody() const {
    return gameObject().getComponentInParent<Rigidbody>();
}

void Collider::joinWorld() {
    // Both created and start come here; a collider that already has its world is not added again.
    if (world_) {
        return;
    }
    if (PhysicsWorld* w = engine().module<PhysicsWorld>()) {
        w->addCollider(*this);
    }
}

} // namespace engine
