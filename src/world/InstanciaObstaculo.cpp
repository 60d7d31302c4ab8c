/*
 * Turns three sets of fields into lane spawners when the object starts. Each set is packed into a
 * Row and given to buildRow, which picks a spawner template, places it under this object and sets
 * its speed and direction. The spawner's own start then makes the walker from those values.
 */
#include "world/InstanciaObstaculo.h"

#include "platform/core/Engine.h"
#include "world/GeraPedestre.h"

#include <cmath>

namespace {
// How far before the row origin each row stands, along world z.
constexpr float kTopRowDistance = 3.5f;
constexpr float kCentreRowDistance = 6.0f;
constexpr float kLowRowDistance = 8.5f;
} // namespace

void InstanciaObstaculo::reflect(engine::Reflect<InstanciaObstaculo>& r) {
    r.field("FilaCima", &InstanciaObstaculo::FilaCima)
        .field("velocidade", &InstanciaObstaculo::velocidade)
        .field("pedestreNormal", &InstanciaObstaculo::pedestreNormal)
        .field("pedestreRobusto", &InstanciaObstaculo::pedestreRobusto)
        .field("carro", &InstanciaObstaculo::carro)
        .field("trem", &InstanciaObstaculo::trem)
        .field("FilaCentro", &InstanciaObstaculo::FilaCentro)
        .field("velocidade1", &InstanciaObstaculo::velocidade1)
        .field("pedestreNormal1", &InstanciaObstaculo::pedestreNormal1)
        .field("pedestreRobusto1", &InstanciaObstaculo::pedestreRobusto1)
        .field("carro1", &InstanciaObstaculo::carro1)
        .field("trem1", &InstanciaObstaculo::trem1)
        .field("FilaBaixa", &InstanciaObstaculo::FilaBaixa)
        .field("velocidade2", &InstanciaObstaculo::velocidade2)
        .field("pedestreNormal2", &InstanciaObstaculo::pedestreNormal2)
        .field("pedestreRobusto2", &InstanciaObstaculo::pedestreRobusto2)
        .field("carro2", &InstanciaObstaculo::carro2)
        .field("trem2", &InstanciaObstaculo::trem2)
        .field("pedestreNormalObj", &InstanciaObstaculo::pedestreNormalObj)
        .field("PedestreRobustoObj", &InstanciaObstaculo::PedestreRobustoObj)
        .field("carroObj", &InstanciaObstaculo::carroObj)
        .field("tremObj", &InstanciaObstaculo::tremObj)
        .op("instanciaObstaculos", &InstanciaObstaculo::instanciaObstaculos);
}

void InstanciaObstaculo::start() {
    instanciaObstaculos();
}

// Nothing records the rows already built, so a second call adds another set of spawners to the
// first.
void InstanciaObstaculo::instanciaObstaculos() {
    buildRow(
        {FilaCima, kTopRowDistance, velocidade, {pedestreNormal, pedestreRobusto, carro, trem}});
    buildRow({FilaCentro,
              kCentreRowDistance,
              velocidade1,
              {pedestreNormal1, pedestreRobusto1, carro1, trem1}});
    buildRow({FilaBaixa,
              kLowRowDistance,
              velocidade2,
              {pedestreNormal2, pedestreRobusto2, carro2, trem2}});
}

void InstanciaObstaculo::buildRow(const Row& row) {
    if (!row.on) {
        return;
    }
    // Same order as Row::kinds: a flag's index picks its spawner, so a change of order here has to
    // be made in the three calls above too.
    const std::array<const engine::TemplateRef*, 4> spawners{
        &pedestreNormalObj, &PedestreRobustoObj, &carroObj, &tremObj};
    const engine::Template* chosen = nullptr;
    for (std::size_t i = 0; i < row.kinds.size(); ++i) {
        // With kinds {false, true, true, false} the loop stops at index 1 and takes
        // PedestreRobustoObj; if that has no target, the car is not tried instead.
        if (row.kinds[i]) {
            chosen = spawners[i]->target;
            break;
        }
    }
    // A row that is on with no kind (or no spawner for its kind) builds nothing.
    if (!chosen) {
        return;
    }
    // The offset runs along world z whichever way this object is turned: at z = 100 the rows stand
    // at 96.5, 94 and 91.5.
    engine::Vec3 at = transform().position() - engine::Vec3(0.0f, 0.0f, row.distance);
    engine::GameObject* spawner =
        engine().instantiate(chosen, at, transform().rotation(), &gameObject());
    auto* lane = spawner ? spawner->getComponent<GeraPedestre>() : nullptr;
    if (!lane) {
        return;
    }
    // The size becomes the speed and the sign the flag: -3 gives speed 3 from esquerda to direita,
    // 3 gives the same speed from direita to esquerda. Zero sets the flag too, and the walker's
    // steps then have no length.
    lane->velocidade = std::fabs(row.speed);
    lane->direitaPraEsquerda = !(row.speed > 0.0f);
}
