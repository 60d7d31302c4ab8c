#pragma once
// Inside the physics world only: its state on Bullet and the parts of its step, shared by
// PhysicsWorld.cpp (registration), PhysicsStep.cpp (the step), PhysicsBodies.cpp and
// PhysicsJoints.cpp (the life cycles of bodies and joints). Colliders moved by their transforms
// are StandaloneColliders' part; ColliderRoster keeps the colliders of inactive objects out of
// the step.
#include "platform/core/Log.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/ColliderRoster.h"
#include "platform/physics/PhysicsEntries.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/StandaloneColliders.h"
#include "platform/physics/SweptContact.h"
#include "platform/physics/TriggerTracker.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

// Contacts and pair algorithms kept ready in Bullet's pools; past them Bullet takes more from
// the heap, with the same results. Its own default (4096 of each, about 4 MB written at start)
// is far more than a run's few dozen bodies touch, and every copy of a run (the level checker's
// trials) pays for the pages it keeps.
inline constexpr int kPooledContacts = 256;

struct PhysicsWorld::Impl {
    static btDefaultCollisionConstructionInfo pools() {
        btDefaultCollisionConstructionInfo info;
        info.m_defaultMaxPersistentManifoldPoolSize = kPooledContacts;
        info.m_defaultMaxCollisionAlgorithmPoolSize = kPooledContacts;
        return info;
    }

    btDefaultCollisionConfiguration config{pools()};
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

    // Alive for the step: active in the scene and not about to be destroyed.
    static bool alive(const Component& c);
    // A warning logged once until the entry's problem changes.
    template <class Entry> static void warnOnce(Entry& e, const std::string& text) {
        if (e.lastWarning != text) {
            e.lastWarning = text;
            Log::warning(text);
        }
    }

    // The step (PhysicsStep.cpp).
    void compact();
    void resolveOwner(ColliderEntry& e);
    void followRoster(uint64_t activityEpoch);
    void classify();
    BodyPart makePart(ColliderEntry& e, const BodyEntry& body) const;
    void syncGround(bool enabled, float height);
    void writeBack();
    // Body life cycle (PhysicsBodies.cpp).
    void syncBodies();
    void buildBody(BodyEntry& b);
    void applySettings(BodyEntry& b, bool force);
    void teardownBody(BodyEntry& b);
    // Joint life cycle (PhysicsJoints.cpp).
    void syncJoints();
    void buildJoint(JointEntry& j, BodyEntry* a, BodyEntry* b);
    void teardownJoint(JointEntry& j);
};

} // namespace engine
