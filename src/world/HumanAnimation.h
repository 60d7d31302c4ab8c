#pragma once
// Selects a person model's animation variant.
#include "platform/anim/Animator.h"
#include "platform/core/Reflection.h"

class HumanAnimation : public engine::Component {
public:
    int tipo = 0;                         // the animation variant
    engine::Animator* animador = nullptr; // the model's animator

    static void reflect(engine::Reflect<HumanAnimation>& r);
    void start() override;
    // Called by the model's animation (the end of a fall): the model holds its pose.
    void desativaAnimador();
};
