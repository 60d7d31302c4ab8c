/*
 * Holds the frame's animator at speed 0 until ativafuncoes sets it to 1 and raises sair, after
 * which update moves the frame down every frame.
 */
#include "run/GoalTweak.h"

namespace {
constexpr float kSinkFactor = -50.0f;
}

void GoalTweak::reflect(engine::Reflect<GoalTweak>& r) {
    r.field("velocidade", &GoalTweak::velocidade)
        .field("animatorGol", &GoalTweak::animatorGol)
        .field("sair", &GoalTweak::sair)
        .op("ativafuncoes", &GoalTweak::ativafuncoes);
}

void GoalTweak::start() {
    if (animatorGol) {
        animatorGol->speed = 0.0f;
    }
    sair = false;
}

void GoalTweak::ativafuncoes() {
    if (animatorGol) {
        animatorGol->speed = 1.0f;
    }
    sair = true;
}

void GoalTweak::update() {
    if (sair) {
        // A velocidade of 0.1 gives 0.1 * -50 = -5 units per second; deltaTime keeps that
        // independent of the frame rate.
        transform().translateSelf(engine::Vec3(0.0f, velocidade * kSinkFactor * deltaTime(), 0.0f));
    }
}
