#pragma once
// Swept contact: the moves a collider reported since the last step (the ball in flight) are
// tested along their whole way, so that a fast mover cannot pass through what it visibly touched
// between two steps. A sphere is tested as the capsule it sweeps out, exactly; any other shape at
// points along the way no farther apart than half its smallest size. Internal to PhysicsWorld.
#include "platform/physics/PhysicsEntries.h"

#include <utility>
#include <vector>

namespace engine {

class SweptContact {
public:
    using Pair = std::pair<ColliderEntry*, ColliderEntry*>;

    explicit SweptContact(btCollisionWorld& world) : world_(world) {}

    // After the step, with every object where the step left it: the pairs that a live collider's
    // reported moves touched, the mover first, in no particular order. Every move is then
    // forgotten, swept or not.
    const std::vector<Pair>& sweep(const std::vector<ColliderEntry*>& live);

private:
    void sweepSphere(ColliderEntry& e, const btVector3& from, const btVector3& to, float radius);
    void sweepSamples(ColliderEntry& e, const btTransform& from, const btTransform& to);
    void touching(ColliderEntry& e, btCollisionObject& probe);

    btCollisionWorld& world_;
    std::vector<Pair> touched_;
};

} // namespace engine
