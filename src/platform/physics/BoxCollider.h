#pragma once
// A box-shaped volume: goal mouths, walkers, cars, a ragdoll's chest.
#include "platform/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    Vec3 size{1.0f}; // units, full edge lengths along the object's axes, scaled per axis

    static void reflect(Reflect<BoxCollider>& r);
    ShapeDesc shapeDesc() const override;
};

} // namespace engine
