#pragma once
// The colliders that no dynamic body holds (the ball, keepers, goal triggers, walkers), as Bullet
// collision objects moved by their objects' transforms. One whose object stays put is left asleep:
// Bullet then skips its bounding box, and the step costs it a comparison of its transform's count
// of moves.
// Internal to PhysicsWorld.
#include "platform/physics/PhysicsEntries.h"

#include <vector>

namespace engine {

class StandaloneColliders {
public:
    explicit StandaloneColliders(btCollisionWorld& world) : world_(world) {}

    // Builds, rebuilds and places the live colliders' objects; a collider that has become part
    // of a dynamic body leaves. Before the step.
    void sync(const std::vector<ColliderEntry*>& live);
    // Takes the collider's object out of the world, if it has one.
    void teardown(ColliderEntry& e);

private:
    void build(ColliderEntry& e, const ShapeKey& key, const WorldPose& pose);
    static void place(ColliderEntry& e, const WorldPose& pose);

    btCollisionWorld& world_;
};

} // namespace engine
