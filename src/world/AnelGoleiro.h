#pragma once
// A ring of keepers around a goal: it turns about its own up axis while the run is live.
// Execution order -10: it starts after the Goal above it has set its speed.
#include "platform/core/Reflection.h"

class StatusGameplayController;

class AnelGoleiro : public engine::Component {
public:
    engine::GameObject* controller = nullptr; // from the Goal above the ring
    StatusGameplayController* statusGameplay = nullptr;
    float vel = 0.0f; // turning speed, set by the goal

    static void reflect(engine::Reflect<AnelGoleiro>& r);
    void start() override;
    void update() override;

private:
    engine::Routine orbitar();
    void turn();
};
