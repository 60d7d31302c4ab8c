#pragma once
// Keeps an object facing the ball, the world's up staying up; also while the run is stopped.
#include "platform/core/Reflection.h"

class LookToPlayer : public engine::Component {
public:
    engine::GameObject* Controller = nullptr; // the run controller object
    engine::GameObject* player = nullptr;     // the ball
    bool isActive = true;                     // turning is on

    static void reflect(engine::Reflect<LookToPlayer>& r);
    void start() override;
    void update() override;
};
