#pragma once
// A ball-shaped volume: the ball itself, round triggers, a ragdoll's head.
#include "platform/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    float radius = 0.5f; // units, scaled by the object's largest scale axis

    static void reflect(Reflect<SphereCollider>& r);
    ShapeDesc shapeDesc() const override;
};

} // namespace engine
