#pragma once
// Removes a fallen ragdoll once the ball has gone far enough ahead that the camera, which
// follows behind the ball, can no longer see it; until then it lies where it fell.
#include "platform/core/Reflection.h"

class RagdollCleanup : public engine::Component {
public:
    float distanciaAtras = 30.0f; // units behind the ball, along z, at which it goes

    static void reflect(engine::Reflect<RagdollCleanup>& r);
    void start() override;
    void update() override;

private:
    engine::GameObject* ball_ = nullptr;
};
