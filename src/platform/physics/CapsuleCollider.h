#pragma once
// A capsule-shaped volume: keepers and walkers standing, a ragdoll's limbs.
#include "platform/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
public:
    float radius = 0.5f; // units
    float height = 2.0f; // units, end to end including both caps; below 2 × radius a sphere
    int direction = 1;   // the long axis: 0 x, 1 y, 2 z

    static void reflect(Reflect<CapsuleCollider>& r);
    ShapeDesc shapeDesc() const override;
};

} // namespace engine
