/*
 * Leaves a request as a flag on the shared GameChecks; no scene is loaded here, and without a
 * GameChecks both operations do nothing.
 */
#include "frontend/VoltarParaTelas.h"

#include "frontend/GameChecks.h"

void VoltarParaTelas::reflect(engine::Reflect<VoltarParaTelas>& r) {
    r.op("voltarParaLevelSelect", &VoltarParaTelas::voltarParaLevelSelect)
        .op("voltarParaStore", &VoltarParaTelas::voltarParaStore);
}

void VoltarParaTelas::voltarParaLevelSelect() {
    if (GameChecks* checks = GameChecks::shared(*this)) {
        checks->irParaLevelSelect = true;
    }
}

void VoltarParaTelas::voltarParaStore() {
    if (GameChecks* checks = GameChecks::shared(*this)) {
        checks->irParaLoja = true;
    }
}
