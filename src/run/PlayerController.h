#pragma once
// Knows the ball.
// Execution order -50: it starts before the components that read its ball when they start.
#include "platform/core/Reflection.h"

class PlayerController : public engine::Component {
public:
    engine::GameObject* player = nullptr; // the ball, tagged "Player"

    static void reflect(engine::Reflect<PlayerController>& r);
    void start() override;

    engine::GameObject* getPlayer() const { return player; }
};
