/*
 * Turns on the model in humanos that matches the strength in the DetectaColisao on the same
 * object; the other models are left as they are.
 */
#include "world/Goleiro.h"

#include "platform/core/Log.h"
#include "world/DetectaColisao.h"

#include <string>

void Goleiro::reflect(engine::Reflect<Goleiro>& r) {
    r.field("humanos", &Goleiro::humanos);
}

void Goleiro::start() {
    auto* obstacle = gameObject().getComponent<DetectaColisao>();
    if (!obstacle) {
        return;
    }
    for (std::size_t i = 0; i < humanos.size(); ++i) {
        // Strength 4 selects index 2; a strength below 2 or past the end of the list matches
        // nothing.
        if (static_cast<int>(i) + kWeakestStrength == obstacle->powerLevelToDead) {
            if (humanos[i]) {
                humanos[i]->setActive(true);
            }
            engine::Log::info("O Humano ativo é o " +
                              std::to_string(obstacle->powerLevelToDead - kWeakestStrength));
        }
    }
}
