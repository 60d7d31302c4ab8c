#pragma once
// Which colliders take part in the physics step. A live collider (enabled, on an active object
// that is not being destroyed) is followed every step; the others wait parked, out of every loop of
// the step but one: a look at their object's active flag, so that a collider comes back at exactly
// the step its object is active again. A long run leaves thousands of colliders on the deactivated
// keeper rings of the goals passed; this keeps them cheap. Internal to PhysicsWorld.
#include "platform/physics/PhysicsEntries.h"

#include <cstdint>
#include <vector>

namespace engine {

class ColliderRoster {
public:
    // A new collider, parked until the next refresh finds it live.
    void admit(ColliderEntry& e);
    // Drops the entries whose collider has left for good. Before refresh: parked entries keep a
    // pointer to their object.
    void dropRemoved();
    // Moves colliders between the two lists by their state now; woken() and left() say which.
    // `activityEpoch` is the engine's count of activation and enable changes: while it stands
    // still and nothing new was admitted, no parked collider can have woken and they are skipped.
    void refresh(uint64_t activityEpoch);

    // In registration order, the order of body parts and of trigger delivery.
    const std::vector<ColliderEntry*>& live() const { return live_; }
    const std::vector<ColliderEntry*>& woken() const { return woken_; }
    const std::vector<ColliderEntry*>& left() const { return left_; }

private:
    struct Parked {
        const GameObject* host; // the collider's object, read without reaching the collider
        ColliderEntry* entry;
    };

    std::vector<ColliderEntry*> live_;
    std::vector<Parked> parked_;
    std::vector<ColliderEntry*> woken_;
    std::vector<ColliderEntry*> left_;
    uint64_t scannedEpoch_ = 0;
    bool admitted_ = false;
};

} // namespace engine
