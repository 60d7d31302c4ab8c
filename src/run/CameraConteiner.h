#pragma once
// The camera rig: catches up with the ball's forward position gradually and takes its
// sideways position at once; its height never changes.
#include "platform/core/Reflection.h"

class CameraConteiner : public engine::Component {
public:
    engine::GameObject* player = nullptr; // the ball

    static void reflect(engine::Reflect<CameraConteiner>& r);
    void start() override;
    void physicsStep() override;

private:
    // Three follow steps: at once, after one frame, after another; one starts every step.
    engine::Routine seguirPlayer();
    void followStep();
};
