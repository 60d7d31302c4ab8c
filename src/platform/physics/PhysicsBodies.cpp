// The life cycle of rigid bodies in the world: built from the colliders that make them up, rebuilt
// when those change, given the component's mass, drag and gravity, moved with their objects when
// the game moves them, and taken out (keeping their velocities) when they leave.
#include "platform/core/Engine.h"
#include "platform/physics/ColliderShapes.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// A body without colliders still falls; it is given a unit sphere's turning inertia.
constexpr float kPlaceholderRadius = 0.05f;
constexpr float kPlaceholderInertiaRadius = 0.5f;

// Bullet's damping is the fraction of speed lost per second.
float dampingOf(float drag) {
    return std::clamp(1.0f - std::exp(-drag), 0.0f, 1.0f);
}

} // namespace

void PhysicsWorld::Impl::syncBodies() {
    for (auto& entry : bodies) {
        BodyEntry& b = *entry;
        if (!b.rb) {
            continue;
        }
        if (!b.dynamic) {
            teardownBody(b);
            continue;
        }
        if (!b.body || b.rebuild || b.parts != b.builtParts) {
            buildBody(b);
            continue;
        }
        applySettings(b, false);
        // Moved by the game (placed, teleported, or carried by its parent): the body follows.
        WorldPose now = worldPose(b.rb->gameObject());
        if (now.position != b.writtenPosition || now.rotation != b.writtenRotation) {
            btTransform t = toBt(now.position, now.rotation) * offsetBy(b.centerOfMass);
            b.body->setWorldTransform(t);
            b.body->setInterpolationWorldTransform(t);
            b.body->activate(true);
            b.writtenPosition = now.position;
            b.writtenRotation = now.rotation;
        }
    }
}

void PhysicsWorld::Impl::buildBody(BodyEntry& b) {
    Rigidbody& rb = *b.rb;
    teardownBody(b);
    b.rebuild = false;
    b.builtParts = b.parts;

    std::vector<btTransform> poses;
    Vec3 weighted(0.0f);
    float volume = 0.0f;
    for (const BodyPart& p : b.parts) {
        ColliderShape cs =
            buildColliderShape(p.key.desc, p.key.scale, p.entry->collider->gameObject().name());
        Vec3 center = p.position + p.rotation * cs.offset;
        weighted += center * cs.volume;
        volume += cs.volume;
        poses.push_back(toBt(center, p.rotation));
        b.shapes.push_back(std::move(cs.shape));
    }
    // The centre of mass sits at the middle of the colliders, weighted by their volumes.
    b.centerOfMass = volume > 0.0f ? weighted / volume : Vec3(0.0f);
    btCollisionShape* shape = nullptr;
    if (b.parts.empty()) {
        b.placeholder = std::make_unique<btSphereShape>(kPlaceholderRadius);
        shape = b.placeholder.get();
    } else if (b.parts.size() == 1 && b.parts[0].rotation == identityRotation()) {
        // The usual limb: one collider on the body's own object, centred on the centre of mass.
        shape = b.shapes[0].get();
    } else {
        b.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.parts.size()));
        for (std::size_t i = 0; i < b.shapes.size(); ++i) {
            b.compound->addChildShape(offsetBy(-b.centerOfMass) * poses[i], b.shapes[i].get());
        }
        shape = b.compound.get();
    }

    btRigidBody::btRigidBodyConstructionInfo info(rb.effectiveMass(), nullptr, shape);
    info.m_friction = kFriction;
    b.body = std::make_unique<btRigidBody>(info);
    b.body->setUserIndex(kOwnerBody);
    b.body->setUserPointer(&b);
    WorldPose now = worldPose(rb.gameObject());
    btTransform t = toBt(now.position, now.rotation) * offsetBy(b.centerOfMass);
    b.body->setWorldTransform(t);
    b.body->setInterpolationWorldTransform(t);
    b.writtenPosition = now.position;
    b.writtenRotation = now.rotation;
    applySettings(b, true);
    world.addRigidBody(b.body.get(), kGroupBody, b.parts.empty() ? 0 : kMaskBody);

    b.body->setLinearVelocity(toBt(rb.pendingVelocity_));
    b.body->setAngularVelocity(toBt(rb.pendingAngularVelocity_));
    rb.pendingVelocity_ = Vec3(0.0f);
    rb.pendingAngularVelocity_ = Vec3(0.0f);
    rb.body_ = b.body.get();
    rb.centerOfMass_ = b.centerOfMass;
    ++b.generation;
}

void PhysicsWorld::Impl::applySettings(BodyEntry& b, bool force) {
    Rigidbody& rb = *b.rb;
    const std::string& name = rb.gameObject().name();
    if (force || rb.mass != b.mass) {
        b.mass = rb.mass;
        if (!(std::isfinite(rb.mass) && rb.mass > 0.0f)) {
            warnOnce(b, "Rigidbody on \"" + name + "\": mass " + std::to_string(rb.mass) +
                            " is not a positive number; using 1");
        }
        float m = rb.effectiveMass();
        btVector3 inertia(0.0f, 0.0f, 0.0f);
        if (!b.shapes.empty()) {
            b.body->getCollisionShape()->calculateLocalInertia(m, inertia);
        } else {
            float i = 0.4f * m * kPlaceholderInertiaRadius * kPlaceholderInertiaRadius;
            inertia = btVector3(i, i, i);
        }
        b.body->setMassProps(m, inertia);
        b.body->updateInertiaTensor();
    }
    if (force || rb.drag != b.drag || rb.angularDrag != b.angularDrag) {
        b.drag = rb.drag;
        b.angularDrag = rb.angularDrag;
        float linear = rb.drag;
        float angular = rb.angularDrag;
        if (!(std::isfinite(linear) && linear >= 0.0f)) {
            warnOnce(b, "Rigidbody on \"" + name + "\": drag " + std::to_string(linear) +
                            " is negative; using 0");
            linear = 0.0f;
        }
        if (!(std::isfinite(angular) && angular >= 0.0f)) {
            warnOnce(b, "Rigidbody on \"" + name + "\": angularDrag " + std::to_string(angular) +
                            " is negative; using 0");
            angular = 0.0f;
        }
        b.body->setDamping(dampingOf(linear), dampingOf(angular));
    }
    if (force || rb.useGravity != b.useGravity) {
        b.useGravity = rb.useGravity;
        int flags = b.body->getFlags();
        b.body->setFlags(rb.useGravity ? flags & ~BT_DISABLE_WORLD_GRAVITY
                                       : flags | BT_DISABLE_WORLD_GRAVITY);
        b.body->setGravity(rb.useGravity ? world.getGravity() : btVector3(0.0f, 0.0f, 0.0f));
        b.body->activate(true);
    }
}

void PhysicsWorld::Impl::teardownBody(BodyEntry& b) {
    if (!b.body) {
        return;
    }
    // Joints hold pointers to the body: they go first.
    for (auto& j : joints) {
        if (j->a == &b || j->b == &b) {
            teardownJoint(*j);
        }
    }
    if (b.rb) {
        // Kept for when it comes back.
        b.rb->pendingVelocity_ = fromBt(b.body->getLinearVelocity());
        b.rb->pendingAngularVelocity_ = fromBt(b.body->getAngularVelocity());
        b.rb->body_ = nullptr;
    }
    world.removeRigidBody(b.body.get());
    b.body.reset();
    b.compound.reset();
    b.placeholder.reset();
    b.shapes.clear();
    b.builtParts.clear();
}

} // namespace engine
