#include "platform/physics/PhysicsWorld.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/ColliderRoster.h"
#include "platform/physics/ColliderShapes.h"
#include "platform/physics/PhysicsEntries.h"
#include "platform/physics/RagdollJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/StandaloneColliders.h"
#include "platform/physics/SweptContact.h"
#include "platform/physics/TriggerTracker.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>

// Index:
//   1. the world's state
//   2. registration
//   3. the step: which colliders are live and whose, bodies, joints, writing back
// Colliders moved by their transforms are StandaloneColliders' part; ColliderRoster keeps the
// colliders of inactive objects out of the step.

namespace engine {
namespace {

// A body without colliders still falls; it is given a unit sphere's turning inertia.
constexpr float kPlaceholderRadius = 0.05f;
constexpr float kPlaceholderInertiaRadius = 0.5f;
constexpr float kMaxJointLimitDegrees = 180.0f;
// Share of a joint's pivot error corrected per step (Bullet's default is 0.2).
constexpr float kJointPivotErp = 0.8f;
// Moves kept per collider between two steps; past it, the last one is stretched to the newest end.
constexpr std::size_t kMaxMovesPerStep = 64;

bool alive(const Component& c) {
    const GameObject& o = c.gameObject();
    return o.activeInHierarchy() && !o.destroyPending();
}

// Bullet's damping is the fraction of speed lost per second.
float dampingOf(float drag) {
    return std::clamp(1.0f - std::exp(-drag), 0.0f, 1.0f);
}

template <class Entry> void warnOnce(Entry& e, const std::string& text) {
    if (e.lastWarning != text) {
        e.lastWarning = text;
        Log::warning(text);
    }
}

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

struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btStaticPlaneShape groundShape{btVector3(0.0f, 1.0f, 0.0f), 0.0f};
    std::unique_ptr<btRigidBody> ground;
    bool groundInWorld = false;

    std::vector<std::unique_ptr<ColliderEntry>> colliders;
    std::vector<std::unique_ptr<BodyEntry>> bodies;
    std::vector<std::unique_ptr<JointEntry>> joints;
    std::unordered_map<const Collider*, ColliderEntry*> entryOf;
    std::unordered_map<const Rigidbody*, BodyEntry*> bodyOf;
    // Bodies added since the last step: the live colliders below them may be theirs now.
    std::vector<const Rigidbody*> addedBodies;
    std::vector<TriggerTracker::BodyPair> joined;
    std::vector<std::pair<int, BodyEntry*>> writeOrder;
    ColliderRoster roster;
    StandaloneColliders standalone{world};
    SweptContact swept{world};
    TriggerTracker triggers;
    uint64_t nextOrder = 1;
    bool removed = false;

    Impl();
    ~Impl();

    void compact();
    void resolveOwner(ColliderEntry& e);
    void followRoster(uint64_t activityEpoch);
    void classify();
    BodyPart makePart(ColliderEntry& e, const BodyEntry& body) const;
    void syncGround(bool enabled, float height);
    void syncBodies();
    void buildBody(BodyEntry& b);
    void applySettings(BodyEntry& b, bool force);
    void teardownBody(BodyEntry& b);
    void syncJoints();
    void buildJoint(JointEntry& j, BodyEntry* a, BodyEntry* b);
    void teardownJoint(JointEntry& j);
    void writeBack();
};

PhysicsWorld::Impl::Impl() {
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, &groundShape);
    info.m_friction = kFriction;
    ground = std::make_unique<btRigidBody>(info);
    // Only objects that moved get new bounding boxes: the idle ones sleep (see
    // StandaloneColliders), and a sleeping or static body does not move.
    world.setForceUpdateAllAabbs(false);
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

// ---- Registration ----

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

// ---- The step ----

void PhysicsWorld::physicsStep(float fixedDeltaSeconds) {
    Impl& s = *impl_;
    s.compact();
    // Without an engine every step counts as a change.
    s.followRoster(engine_ ? engine_->activityEpoch() : ++unattachedSteps_);
    s.syncGround(groundEnabled_, groundHeight_);
    s.classify();
    s.syncBodies();
    s.standalone.sync(s.roster.live());
    s.syncJoints();
    s.triggers.prepare(s.dispatcher);
    // One step of exactly the engine's fixed time: below Bullet's own fixed step it would run
    // no collision detection at all.
    s.world.stepSimulation(fixedDeltaSeconds, 0, fixedDeltaSeconds);
    s.writeBack();
    s.triggers.collect(s.dispatcher, s.joined, s.swept.sweep(s.roster.live()));
    s.triggers.deliver();
}

void PhysicsWorld::Impl::compact() {
    if (!removed) {
        return;
    }
    removed = false;
    // A collider whose body has left belongs to the next body up, if any.
    for (auto& c : colliders) {
        if (c->collider && c->owner && !c->owner->rb) {
            resolveOwner(*c);
        }
    }
    roster.dropRemoved();
    std::erase_if(colliders, [](const auto& e) { return !e->collider; });
    std::erase_if(bodies, [](const auto& e) { return !e->rb; });
    std::erase_if(joints, [](const auto& e) { return !e->joint; });
}

void PhysicsWorld::Impl::resolveOwner(ColliderEntry& e) {
    e.owner = nullptr;
    if (!e.collider) {
        return;
    }
    if (Rigidbody* rb = e.collider->attachedRigidbody()) {
        auto it = bodyOf.find(rb);
        e.owner = it == bodyOf.end() ? nullptr : it->second;
    }
}

void PhysicsWorld::Impl::followRoster(uint64_t activityEpoch) {
    roster.refresh(activityEpoch);
    for (ColliderEntry* e : roster.left()) {
        standalone.teardown(*e);
        e->partOf = nullptr;
        e->moves.clear();
    }
    // Coming back into the world: it may have been moved under another body meanwhile.
    for (ColliderEntry* e : roster.woken()) {
        resolveOwner(*e);
    }
    for (const Rigidbody* rb : addedBodies) {
        for (Collider* c : rb->gameObject().getComponentsInChildren<Collider>(true)) {
            auto it = entryOf.find(c);
            if (it != entryOf.end() && it->second->live) {
                resolveOwner(*it->second);
            }
        }
    }
    addedBodies.clear();
}

void PhysicsWorld::Impl::syncGround(bool enabled, float height) {
    if (enabled != groundInWorld) {
        groundInWorld = enabled;
        if (enabled) {
            world.addRigidBody(ground.get(), kGroupGround, kMaskGround);
        } else {
            world.removeRigidBody(ground.get());
        }
    }
    if (ground->getWorldTransform().getOrigin().y() != height) {
        ground->setWorldTransform(offsetBy(Vec3(0.0f, height, 0.0f)));
        if (groundInWorld) {
            world.updateSingleAabb(ground.get());
        }
    }
}

// Which colliders are in the world this step, and which of them make up a dynamic body.
void PhysicsWorld::Impl::classify() {
    for (auto& b : bodies) {
        b->parts.clear();
        b->dynamic = b->rb && alive(*b->rb) && !b->rb->isKinematic;
    }
    for (ColliderEntry* e : roster.live()) {
        e->partOf = nullptr;
        if (!e->collider->isTrigger && e->owner && e->owner->dynamic) {
            e->partOf = e->owner;
            e->owner->parts.push_back(makePart(*e, *e->owner));
        }
    }
}

BodyPart PhysicsWorld::Impl::makePart(ColliderEntry& e, const BodyEntry& body) const {
    BodyPart p;
    p.entry = &e;
    const GameObject& own = e.collider->gameObject();
    const GameObject& top = body.rb->gameObject();
    p.key = {e.collider->shapeDesc(), worldPose(own).scale, false};
    // Local transforms compose exactly, so the part stays equal from step to step.
    for (const GameObject* o = &own; o && o != &top; o = o->parent()) {
        const Transform& t = o->transform();
        p.position = t.localPosition() + t.localRotation() * (t.localScale() * p.position);
        p.rotation = t.localRotation() * p.rotation;
    }
    if (&own != &top) {
        p.position *= worldPose(top).scale;
    }
    return p;
}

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
            own = nullptr;
        } else if (!other) {
            warnOnce(j, "RagdollJoint on \"" + name +
                            "\": no connected body; holding the limb "
                            "to the world");
        }
        if (own && other) {
            joined.push_back(std::minmax<const Rigidbody*>(own, other));
        }
        auto bodyFor = [&](Rigidbody* rb) -> BodyEntry* {
            auto it = rb ? bodyOf.find(rb) : bodyOf.end();
            return it == bodyOf.end() || !it->second->body ? nullptr : it->second;
        };
        BodyEntry* a = bodyFor(own);
        BodyEntry* b = bodyFor(other);
        bool wanted = rj->enabled() && alive(*rj) && a && (!other || b);
        if (!wanted) {
            teardownJoint(j);
            continue;
        }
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
        axis = kWorldUp;
    } else {
        axis /= length;
    }

    // The joint frame: at the anchor, its x axis along the twist axis, in world space.
    WorldPose own = worldPose(rj.gameObject());
    Vec3 pivot = own.position + own.rotation * (rj.anchor * own.scale);
    btVector3 from(1.0f, 0.0f, 0.0f);
    btVector3 to = toBt(own.rotation * axis);
    btTransform frame(shortestArcQuatNormalize2(from, to), toBt(pivot));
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
    world.addConstraint(j.constraint.get(), true);
    rj.engaged_ = true;
}

void PhysicsWorld::Impl::teardownJoint(JointEntry& j) {
    if (j.constraint) {
        world.removeConstraint(j.constraint.get());
        j.constraint.reset();
    }
    j.a = nullptr;
    j.b = nullptr;
    if (j.joint) {
        j.joint->engaged_ = false;
    }
}

void PhysicsWorld::Impl::writeBack() {
    // Parents before children: writing a body moves its object's descendants.
    writeOrder.clear();
    for (auto& entry : bodies) {
        if (entry->body && entry->body->isActive()) {
            int depth = 0;
            for (const GameObject* o = entry->rb->gameObject().parent(); o; o = o->parent()) {
                ++depth;
            }
            writeOrder.push_back({depth, entry.get()});
        }
    }
    std::stable_sort(writeOrder.begin(), writeOrder.end(),
                     [](const auto& x, const auto& y) { return x.first < y.first; });
    for (const auto& [depth, entry] : writeOrder) {
        BodyEntry& b = *entry;
        btTransform t = b.body->getWorldTransform() * offsetBy(-b.centerOfMass);
        Transform& tr = b.rb->gameObject().transform();
        tr.setPosition(fromBt(t.getOrigin()));
        tr.setRotation(fromBt(t.getRotation()));
        WorldPose now = worldPose(b.rb->gameObject());
        b.writtenPosition = now.position;
        b.writtenRotation = now.rotation;
    }
}

} // namespace engine
