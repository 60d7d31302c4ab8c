/*
 * Gives callers one way to read and change a body's motion, whether or not its Bullet body exists
 * yet. While body_ is null, velocities and impulses gather in the pending fields; once it is set,
 * changes wake the body and go straight to Bullet. Kinematic bodies ignore such changes. No method
 * here assigns world_ or body_: that is left to PhysicsWorld, a friend class.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>

namespace engine {
namespace {

btVector3 toBt(const Vec3& v) {
    return btVector3(v.x, v.y, v.z);
}
Vec3 fromBt(const btVector3& v) {
    return Vec3(v.x(), v.y(), v.z());
}

} // namespace

void Rigidbody::reflect(Reflect<Rigidbody>& r) {
    r.field("mass", &Rigidbody::mass)
        .field("useGravity", &Rigidbody::useGravity)
        .field("isKinematic", &Rigidbody::isKinematic)
        .field("drag", &Rigidbody::drag)
        .field("angularDrag", &Rigidbody::angularDrag);
}

void Rigidbody::created() {
    joinWorld();
}

// Again at start, for a world added after this body was created.
void Rigidbody::start() {
    joinWorld();
}

void Rigidbody::destroyed() {
    if (world_) {
        world_->removeBody(*this);
    }
}

void Rigidbody::joinWorld() {
    if (world_) {
        return;
    }
    if (PhysicsWorld* w = engine().module<PhysicsWorld>()) {
        w->addBody(*this);
    }
}

// Zero, negative, infinite and NaN masses all give 1, so that a mass of 0 does not divide the
// impulses below.
float Rigidbody::effectiveMass() const {
    return std::isfinite(mass) && mass > 0.0f ? mass : 1.0f;
}

Vec3 Rigidbody::velocity() const {
    return body_ ? fromBt(body_->getLinearVelocity()) : pendingVelocity_;
}

void Rigidbody::setVelocity(const Vec3& v) {
    if (isKinematic) {
        return;
    }
    if (!body_) {
        pendingVelocity_ = v;
        return;
    }
    body_->activate(true);
    body_->setLinearVelocity(toBt(v));
}

Vec3 Rigidbody::angularVelocity() const {
    return body_ ? fromBt(body_->getAngularVelocity()) : pendingAngularVelocity_;
}

void Rigidbody::setAngularVelocity(const Vec3& w) {
    if (isKinematic) {
        return;
    }
    if (!body_) {
        pendingAngularVelocity_ = w;
        return;
    }
    body_->activate(true);
    body_->setAngularVelocity(toBt(w));
}

void Rigidbody::addImpulse(const Vec3& worldImpulse) {
    if (isKinematic) {
        return;
    }
    if (!body_) {
        pendingVelocity_ += worldImpulse / effectiveMass();
        return;
    }
    // A resting body sleeps and would ignore the impulse.
    body_->activate(true);
    body_->applyCentralImpulse(toBt(worldImpulse));
}

void Rigidbody::addImpulseAtPosition(const Vec3& worldImpulse, const Vec3& worldPoint) {
    if (isKinematic) {
        return;
    }
    if (body_) {
        body_->activate(true);
        // applyImpulse takes the point relative to the centre of mass, in world axes, not the
        // world point itself.
        btVector3 arm = toBt(worldPoint) - body_->getCenterOfMassPosition();
        body_->applyImpulse(toBt(worldImpulse), arm);
        return;
    }
    // Not built yet: the turn uses a solid sphere of unit radius for the inertia.
    pendingVelocity_ += worldImpulse / effectiveMass();
    Vec3 com = transform().position() + transform().rotation() * centerOfMass_;
    // Arm × impulse over 0.4 times the mass: an arm of (1, 0, 0) and an impulse of (0, 0, 4) on
    // mass 2 add (0, -4, 0) / 0.8, or -5 radians per second about y.
    pendingAngularVelocity_ +=
        glm::cross(worldPoint - com, worldImpulse) / (0.4f * effectiveMass());
}

// False before the body is built: a missing body is not a resting one.
bool Rigidbody::resting() const {
    return body_ && !body_->isActive();
}

} // namespace engine
