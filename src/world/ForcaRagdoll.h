#pragma once
// Gives a freshly created ragdoll its push.
#include "platform/core/Reflection.h"
#include "platform/physics/Rigidbody.h"

class ForcaRagdoll : public engine::Component {
public:
    engine::Rigidbody* colider = nullptr; // the body that receives the push
    float x = 0.0f;                       // the impulse, world axes
    float y = 0.0f;
    float z = 0.0f;

    static void reflect(engine::Reflect<ForcaRagdoll>& r);
    void start() override;
};
