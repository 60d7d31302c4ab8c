#pragma once
// The play camera inside its rig: keeps looking at the ball.
#include "platform/core/Reflection.h"

class CameraBehaviour : public engine::Component {
public:
    engine::GameObject* player = nullptr; // the ball

    static void reflect(engine::Reflect<CameraBehaviour>& r);
    void start() override;
    void update() override;
};
