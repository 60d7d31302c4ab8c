#include "world/InstaciaCenarioController.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "run/PlayerController.h"

namespace {
// The next block is placed once the ball is closer than this to its position along z.
constexpr float kPlaceAhead = 35.0f;
} // namespace

void InstaciaCenarioController::reflect(engine::Reflect<InstaciaCenarioController>& r) {
    r.field("cenarios", &InstaciaCenarioController::cenarios)
        .field("distanciaEntreBlocos", &InstaciaCenarioController::distanciaEntreBlocos)
        .field("player", &InstaciaCenarioController::player)
        .field("idInstancia", &InstaciaCenarioController::idInstancia)
        .field("idVetor", &InstaciaCenarioController::idVetor)
        .op("instanciaCenario", &InstaciaCenarioController::instanciaCenario);
}

void InstaciaCenarioController::start() {
    idInstancia = -1;
    idVetor = 0;
    auto* pc = gameObject().getComponent<PlayerController>();
    player = pc ? pc->player : nullptr;
}

void InstaciaCenarioController::update() {
    // The test looks only at the ball's position: blocks are placed while the run is stopped too.
    if (player && player->transform().position().z >
                      distanciaEntreBlocos * static_cast<float>(idInstancia) - kPlaceAhead) {
        instanciaCenario();
    }
}

void InstaciaCenarioController::instanciaCenario() {
    // With no block template there is nothing to place; say so once.
    if (cenarios.empty()) {
        if (!warnedEmpty_) {
            warnedEmpty_ = true;
            engine::Log::warning(
                "InstaciaCenarioController: no scenery blocks (cenarios is empty)");
        }
        return;
    }
    if (idVetor > static_cast<int>(cenarios.size()) - 1 || idVetor < 0) {
        idVetor = 0;
    }
    engine::Vec3 at(0.0f, 0.0f, distanciaEntreBlocos * static_cast<float>(idInstancia));
    engine().instantiate(cenarios[static_cast<std::size_t>(idVetor)].target, at,
                         transform().rotation());
    ++idInstancia;
    ++idVetor;
}
