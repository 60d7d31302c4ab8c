// The life cycle of ragdoll joints in the world: built between the bodies they join once both are
// in the world, rebuilt when a body or a setting changes, taken out with either body. Bad limits
// and axes are mended with one warning each.
#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/RagdollJoint.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kMaxJointLimitDegrees = 180.0f;
// Share of a joint's pivot error corrected per step (Bullet's default is 0.2).
constexpr float kJointPivotErp = 0.8f;

} // namespace

// Runs after syncBodies, so the Bullet bodies looked up here are this step's. The joined list is
// refilled from scratch for the trigger pass.
void PhysicsWorld::Impl::syncJoints() {
    joined.clear();
    for (auto& entry : joints) {
        JointEntry& j = *entry;
        RagdollJoint* rj = j.joint;
        if (!rj) {
            continue;
        }
        const std::string& name = rj->gameObject().name();
        Rigidbody* own = rj->gameObject().getComponent<Rigidbody>();
        Rigidbody* other = rj->connectedBody;
        if (!own) {
            warnOnce(j, "RagdollJoint on \"" + name +
                            "\": no Rigidbody on its object; it holds "
                            "nothing");
        } else if (other == own) {
            warnOnce(j, "RagdollJoint on \"" + name +
                            "\": connected to its own body; it holds "
                            "nothing");
            // With own null, bodyFor finds no first body, so the joint is torn down below and no
            // pair of a body with itself is recorded.
            own = nullptr;
        } else if (!other) {
            warnOnce(j, "RagdollJoint on \"" + name +
                            "\": no connected body; holding the limb "
                            "to the world");
        }
        // Recorded even when the joint is disabled or cannot be built. The lower address goes
        // first, so A to B and B to A give the same pair.
        if (own && other) {
            joined.push_back(std::minmax<const Rigidbody*>(own, other));
        }
        auto bodyFor = [&](Rigidbody* rb) -> BodyEntry* {
            auto it = rb ? bodyOf.find(rb) : bodyOf.end();
            return it == bodyOf.end() || !it->second->body ? nullptr : it->second;
        };
        BodyEntry* a = bodyFor(own);
        BodyEntry* b = bodyFor(other);
        // A connected body that is set but has no Bullet body keeps the joint out; only an unset
        // one ties it to the world.
        bool wanted = rj->enabled() && alive(*rj) && a && (!other || b);
        if (!wanted) {
            teardownJoint(j);
            continue;
        }
        // The settings are compared with the raw values buildJoint stored, not the mended ones, so
        // a limit of 200 does not force a rebuild at every step.
        bool same = j.constraint && j.a == a && j.b == b && j.generationA == a->generation &&
                    (!b || j.generationB == b->generation) && j.connected == other &&
                    j.anchor == rj->anchor && j.axis == rj->axis &&
                    j.swing == rj->swingLimitDegrees && j.twist == rj->twistLimitDegrees;
        if (!same) {
            buildJoint(j, a, b);
        }
    }
    std::sort(joined.begin(), joined.end());
}

// Expects a to have a Bullet body; a null b ties the joint to the world. The teardown comes first
// because it clears j.a and j.b.
void PhysicsWorld::Impl::buildJoint(JointEntry& j, BodyEntry* a, BodyEntry* b) {
    teardownJoint(j);
    RagdollJoint& rj = *j.joint;
    const std::string& name = rj.gameObject().name();
    j.a = a;
    j.b = b;
    j.generationA = a->generation;
    j.generationB = b ? b->generation : 0;
    j.connected = rj.connectedBody;
    j.anchor = rj.anchor;
    j.axis = rj.axis;
    j.swing = rj.swingLimitDegrees;
    j.twist = rj.twistLimitDegrees;

    // Returns radians: -30 degrees is taken as 30, 200 as 180, and NaN or infinity as 0.
    auto limit = [&](float degrees, const char* what) {
        if (!std::isfinite(degrees) || degrees < 0.0f || degrees > kMaxJointLimitDegrees) {
            float fixed =
                std::isfinite(degrees) ? std::min(std::abs(degrees), kMaxJointLimitDegrees) : 0.0f;
            warnOnce(j, "RagdollJoint on \"" + name + "\": " + what + " " +
                            std::to_string(degrees) + " is outside 0 to 180 degrees; using " +
                            std::to_string(fixed));
            degrees = fixed;
        }
        return btRadians(degrees);
    };
    float swing = limit(rj.swingLimitDegrees, "swingLimitDegrees");
    float twist = limit(rj.twistLimitDegrees, "twistLimitDegrees");
    Vec3 axis = rj.axis;
    float length = glm::length(axis);
    if (!std::isfinite(length) || length < 1e-6f) {
        warnOnce(j, "RagdollJoint on \"" + name + "\": axis is zero; using the object's up");
        // Still in the object's frame: own.rotation turns it below, which makes it the object's
        // up.
        axis = kWorldUp;
    } else {
        axis /= length;
    }

    // The joint frame: at the anchor, its x axis along the twist axis, in world space.
    WorldPose own = worldPose(rj.gameObject());
    // An anchor of (0, 1, 0) under a world scale of 2 lies 2 units along the object's up.
    Vec3 pivot = own.position + own.rotation * (rj.anchor * own.scale);
    btVector3 from(1.0f, 0.0f, 0.0f);
    btVector3 to = toBt(own.rotation * axis);
    btTransform frame(shortestArcQuatNormalize2(from, to), toBt(pivot));
    // Both sides get the same world frame in their own coordinates, so the pose at build time is
    // the zero from which swing and twist are measured.
    btTransform frameA = a->body->getWorldTransform().inverse() * frame;
    if (b) {
        btTransform frameB = b->body->getWorldTransform().inverse() * frame;
        j.constraint = std::make_unique<btConeTwistConstraint>(*a->body, *b->body, frameA, frameB);
    } else {
        j.constraint = std::make_unique<btConeTwistConstraint>(
            *a->body, btTypedConstraint::getFixedBody(), frameA, frame);
    }
    j.constraint->setLimit(swing, swing, twist);
    // The pivot is pulled back hard: a limb must not drift off its body when the ragdoll lands.
    for (int axis = 0; axis < 3; ++axis) {
        j.constraint->setParam(BT_CONSTRAINT_ERP, kJointPivotErp, axis);
    }
    // Passing true turns off collisions between the two linked bodies.
    world.addConstraint(j.constraint.get(), true);
    rj.engaged_ = true;
}

void PhysicsWorld::Impl::teardownJoint(JointEntry& j) {
    if (j.constraint) {
        // The world holds a bare pointer, so the constraint is taken out before it is freed.
        // Removal also reaches the joined bodies, which must still exist: ~Impl tears down joints
        // before bodies.
        world.removeConstraint(j.constraint.get());
        j.constraint.reset();
    }
    j.a = nullptr;
    j.b = nullptr;
    if (j.joint) {
        j.joint->engaged_ = false;
    }
}

} // namespace engine
