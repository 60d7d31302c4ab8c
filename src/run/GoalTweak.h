#pragma once
// The goal frame: its animation frozen until the ball passes, then playing while it sinks.
#include "platform/anim/Animator.h"
#include "platform/core/Reflection.h"

class GoalTweak : public engine::Component {
public:
    float velocidade = 0.0f;                 // sinking speed factor: 50 × it units per second
    engine::Animator* animatorGol = nullptr; // the frame's animator
    bool sair = false;                       // sinking

    static void reflect(engine::Reflect<GoalTweak>& r);
    void start() override;
    void update() override;

    void ativafuncoes();
};
