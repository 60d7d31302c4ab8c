#pragma once
// Trigger entry bookkeeping of the physics world: which pairs of colliders overlap this step,
// which of them did not overlap at the step before, and telling both objects of each new one.
#include "platform/physics/PhysicsEntries.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

class GameObject;

class TriggerTracker {
public:
    using BodyPair = std::pair<const Rigidbody*, const Rigidbody*>;
    using SweptPair = std::pair<ColliderEntry*, ColliderEntry*>;

    // Before the step: empties the contact manifolds of the trigger pairs Bullet will test again.
    // It keeps old contact points for a while, and a trigger must see the pair leave at the step
    // it stops overlapping. A pair whose two objects are both asleep is not tested: neither has
    // moved since its points were found, so they still hold.
    void prepare(btCollisionDispatcher& dispatcher);
    // After the step: reads the step's overlaps from the contact manifolds, and takes the pairs
    // that reported moves touched on their way (`swept`, in any order) as overlapping too.
    // `joined` is sorted.
    void collect(btCollisionDispatcher& dispatcher, const std::vector<BodyPair>& joined,
                 const std::vector<SweptPair>& swept);
    // Calls triggerEnter on both objects of every pair entered at this step, ordered by the
    // colliders' registration order.
    void deliver();
    std::size_t overlapCount() const { return overlapping_.size(); }

private:
    struct Pair {
        ColliderEntry* a;
        ColliderEntry* b;
    };
    // Whether the two may enter each other at all.
    static bool counts(ColliderEntry* a, ColliderEntry* b, const std::vector<BodyPair>& joined);
    void add(ColliderEntry* a, ColliderEntry* b);
    static void tell(GameObject& receiver, GameObject& other);

    std::vector<std::pair<uint64_t, uint64_t>> overlapping_; // by order, sorted
    std::vector<std::pair<uint64_t, uint64_t>> nextOverlapping_;
    std::vector<Pair> current_;
    std::vector<Pair> entered_;
};

} // namespace engine
