// The world's state and registration: components join and leave here, and the step
// (PhysicsStep.cpp) takes them in or out of Bullet's world.
#include "platform/physics/PhysicsWorld.h"

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/RagdollJoint.h"
#include "platform/physics/Rigidbody.h"

namespace engine {
namespace {

// Moves kept per collider between two steps; past it, the last one is stretched to the newest end.
constexpr std::size_t kMaxMovesPerStep = 64;
// Seconds a body must stay below Bullet's sleeping speeds (0.8 units/s, 1 radian/s) before it is
// put to rest. A knocked-down ragdoll lies still within about a second and a half of its fall; at
// Bullet's own 2 s it went on costing the solver its joints and ground contacts for two seconds
// more, with no visible motion.
constexpr float kRestSeconds = 0.5f;

template <class Entry, class Member>
Entry* find(std::vector<std::unique_ptr<Entry>>& list, Member Entry::*member,
            const void* component) {
    for (auto& e : list) {
        if ((*e).*member == component) {
            return e.get();
        }
    }
    return nullptr;
}

} // namespace

PhysicsWorld::Impl::Impl() {
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, &groundShape);
    info.m_friction = kFriction;
    ground = std::make_unique<btRigidBody>(info);
    // Only objects that moved get new bounding boxes: the idle ones sleep (see
    // StandaloneColliders), and a sleeping or static body does not move.
    world.setForceUpdateAllAabbs(false);
    // Bullet keeps this in one variable for every world of the process; each world sets the same.
    gDeactivationTime = kRestSeconds;
}

bool PhysicsWorld::Impl::alive(const Component& c) {
    const GameObject& o = c.gameObject();
    return o.activeInHierarchy() && !o.destroyPending();
}

PhysicsWorld::Impl::~Impl() {
    // Bullet's world still reaches its objects when it is destroyed: take them out first.
    for (auto& j : joints) {
        teardownJoint(*j);
    }
    for (auto& b : bodies) {
        teardownBody(*b);
    }
    for (auto& c : colliders) {
        standalone.teardown(*c);
    }
    if (groundInWorld) {
        world.removeRigidBody(ground.get());
    }
}

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {
    impl_->world.setGravity(toBt(gravity_));
}

PhysicsWorld::~PhysicsWorld() {
    for (auto& c : impl_->colliders) {
        if (c->collider) {
            c->collider->world_ = nullptr;
        }
    }
    for (auto& b : impl_->bodies) {
        if (b->rb) {
            b->rb->world_ = nullptr;
        }
    }
    for (auto& j : impl_->joints) {
        if (j->joint) {
            j->joint->world_ = nullptr;
        }
    }
    impl_.reset();
}

void PhysicsWorld::setGravity(const Vec3& g) {
    gravity_ = g;
    impl_->world.setGravity(toBt(g));
}

void PhysicsWorld::setGroundHeight(float y) {
    groundHeight_ = y;
}

void PhysicsWorld::setGroundEnabled(bool on) {
    groundEnabled_ = on;
}

void PhysicsWorld::addCollider(Collider& c) {
    if (c.world_ == this) {
        return;
    }
    auto e = std::make_unique<ColliderEntry>();
    e->collider = &c;
    e->order = impl_->nextOrder++;
    impl_->entryOf[&c] = e.get();
    impl_->roster.admit(*e);
    impl_->colliders.push_back(std::move(e));
    c.world_ = this;
}

void PhysicsWorld::removeCollider(Collider& c) {
    c.world_ = nullptr;
    auto it = impl_->entryOf.find(&c);
    if (it == impl_->entryOf.end()) {
        return;
    }
    ColliderEntry* e = it->second;
    impl_->entryOf.erase(it);
    impl_->standalone.teardown(*e);
    for (auto& b : impl_->bodies) {
        for (const BodyPart& p : b->builtParts) {
            b->rebuild = b->rebuild || p.entry == e;
        }
    }
    e->collider = nullptr;
    impl_->removed = true;
}

void PhysicsWorld::noteMove(Collider& c, const Vec3& fromPosition) {
    auto it = impl_->entryOf.find(&c);
    if (it == impl_->entryOf.end()) {
        return;
    }
    const Transform& t = c.gameObject().transform();
    std::vector<ReportedMove>& moves = it->second->moves;
    if (moves.size() >= kMaxMovesPerStep) {
        moves.back().to = t.position();
        return;
    }
    moves.push_back({fromPosition, t.position(), t.rotation()});
}

void PhysicsWorld::addBody(Rigidbody& b) {
    if (b.world_ == this) {
        return;
    }
    auto e = std::make_unique<BodyEntry>();
    e->rb = &b;
    impl_->bodyOf[&b] = e.get();
    impl_->bodies.push_back(std::move(e));
    impl_->addedBodies.push_back(&b);
    b.world_ = this;
}

void PhysicsWorld::removeBody(Rigidbody& b) {
    BodyEntry* e = find(impl_->bodies, &BodyEntry::rb, &b);
    b.world_ = nullptr;
    if (!e) {
        return;
    }
    impl_->teardownBody(*e);
    impl_->bodyOf.erase(&b);
    std::erase(impl_->addedBodies, &b);
    e->rb = nullptr;
    impl_->removed = true;
}

void PhysicsWorld::addJoint(RagdollJoint& j) {
    if (j.world_ == this) {
        return;
    }
    auto e = std::make_unique<JointEntry>();
    e->joint = &j;
    impl_->joints.push_back(std::move(e));
    j.world_ = this;
}

void PhysicsWorld::removeJoint(RagdollJoint& j) {
    JointEntry* e = find(impl_->joints, &JointEntry::joint, &j);
    j.world_ = nullptr;
    if (!e) {
        return;
    }
    impl_->teardownJoint(*e);
    e->joint = nullptr;
    impl_->removed = true;
}

std::size_t PhysicsWorld::collidersInWorld() const {
    std::size_t n = 0;
    for (const ColliderEntry* c : impl_->roster.live()) {
        n += (c->object || c->partOf) ? 1 : 0;
    }
    return n;
}

std::size_t PhysicsWorld::bodiesInWorld() const {
    std::size_t n = 0;
    for (const auto& b : impl_->bodies) {
        n += b->body ? 1 : 0;
    }
    return n;
}

} // namespace engine
