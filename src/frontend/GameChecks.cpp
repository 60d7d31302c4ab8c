/*
 * Holds the menu flags and finds their shared instance by tag. AnimationMenu's start sets the
 * intro flag and clears the two requests.
 */
#include "frontend/GameChecks.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

void GameChecks::reflect(engine::Reflect<GameChecks>& r) {
    r.field("jaFoiAnimacaoMenu", &GameChecks::jaFoiAnimacaoMenu)
        .field("irParaLoja", &GameChecks::irParaLoja)
        .field("irParaLevelSelect", &GameChecks::irParaLevelSelect);
}

// Searches again on each call and keeps no pointer; callers must test the result for null.
GameChecks* GameChecks::shared(const engine::Component& from) {
    engine::GameObject* o = from.findWithTag(engine::kSharedObjectTag);
    GameChecks* checks = o ? o->getComponent<GameChecks>() : nullptr;
    if (!checks) {
        engine::Log::warning(from.type().name + " on " + from.gameObject().name() +
                             ": no GameChecks on the shared object");
    }
    return checks;
}
