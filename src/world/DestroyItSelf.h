#pragma once
// Clears its object away once the ball has passed it by more than 12 units along z: scenery
// blocks, walkers, ragdolls and wrecks, and what a passed goal leaves behind.
#include "platform/core/Reflection.h"

class DestroyItSelf : public engine::Component {
public:
    engine::GameObject* Controller = nullptr; // the run controller object
    engine::GameObject* player = nullptr;     // the ball

    static void reflect(engine::Reflect<DestroyItSelf>& r);
    void start() override;
    void update() override;
};
