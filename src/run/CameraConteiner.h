#pragma once
// The camera rig: catches up with the ball's forward position gradually and takes its
// sideways position at once; its height never changes. Once the area is won it stays where it
// is, looking at the last goal, rather than ride on into the crowd behind the victory screen.
#include "platform/core/Reflection.h"

class CameraConteiner : public engine::Component {
public:
    engine::GameObject* player = nullptr; // the ball

    static void reflect(engine::Reflect<CameraConteiner>& r);
    void start() override;
    void physicsStep() override;

private:
    engine::GameObject* victoryScreen_ = nullptr;

    // Three follow steps: at once, after one frame, after another; one starts every step.
    engine::Routine seguirPlayer();
    void followStep();
};
