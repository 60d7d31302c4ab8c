/*
 * Pushes a ragdoll's body once, at start, with the impulse held in x, y and z; without a body
 * nothing happens.
 */
#include "world/ForcaRagdoll.h"

void ForcaRagdoll::reflect(engine::Reflect<ForcaRagdoll>& r) {
    r.field("colider", &ForcaRagdoll::colider)
        .field("x", &ForcaRagdoll::x)
        .field("y", &ForcaRagdoll::y)
        .field("z", &ForcaRagdoll::z);
}

void ForcaRagdoll::start() {
    if (colider) {
        colider->addImpulse(engine::Vec3(x, y, z));
    }
}
