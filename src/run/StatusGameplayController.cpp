/*
 * Sets the run live at normal speed when the component starts, replacing whatever scene data
 * loaded into both fields.
 */
#include "run/StatusGameplayController.h"

void StatusGameplayController::reflect(engine::Reflect<StatusGameplayController>& r) {
    r.field("canPlay", &StatusGameplayController::canPlay)
        .field("velocidadeGame", &StatusGameplayController::velocidadeGame, kLeastGameSpeed,
               kMostGameSpeed);
}

void StatusGameplayController::start() {
    canPlay = true;
    velocidadeGame = 1.0f;
}
