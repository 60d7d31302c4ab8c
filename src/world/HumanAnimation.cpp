/*
 * Passes tipo to the animator once, at start, so a later change of tipo does not reach it.
 * desativaAnimador is registered by name as an operation.
 */
#include "world/HumanAnimation.h"

void HumanAnimation::reflect(engine::Reflect<HumanAnimation>& r) {
    r.field("tipo", &HumanAnimation::tipo)
        .field("animador", &HumanAnimation::animador)
        .op("desativaAnimador", &HumanAnimation::desativaAnimador);
}

void HumanAnimation::start() {
    if (animador) {
        animador->setInteger("tipo", tipo);
    }
}

void HumanAnimation::desativaAnimador() {
    if (animador) {
        animador->setEnabled(false);
    }
}
