/*
 * Registers component classes for keepers, obstacle lanes, scenery and the clearing of passed
 * objects with the engine, each under a string equal to its class name. The number beside the name
 * is the execution order.
 */
#include "world/WorldTypes.h"

#include "world/AnelGoleiro.h"
#include "world/DestroyItSelf.h"
#include "world/DetectaColisao.h"
#include "world/ForcaRagdoll.h"
#include "world/GeraPedestre.h"
#include "world/Goleiro.h"
#include "world/HumanAnimation.h"
#include "world/InstaciaCenarioController.h"
#include "world/InstanciaObstaculo.h"
#include "world/LookToPlayer.h"
#include "world/Transeunte.h"

void registerWorldComponents() {
    // Its start reads Controller from the Goal above it, so this order has to keep it behind that
    // Goal.
    engine::registerComponent<AnelGoleiro>("AnelGoleiro", -10);
    engine::registerComponent<DetectaColisao>("DetectaColisao", 0);
    engine::registerComponent<ForcaRagdoll>("ForcaRagdoll", 0);
    engine::registerComponent<Goleiro>("Goleiro", 0);
    engine::registerComponent<HumanAnimation>("HumanAnimation", 0);
    engine::registerComponent<LookToPlayer>("LookToPlayer", 0);
    engine::registerComponent<InstanciaObstaculo>("InstanciaObstaculo", 0);
    engine::registerComponent<GeraPedestre>("GeraPedestre", 0);
    engine::registerComponent<Transeunte>("Transeunte", 0);
    engine::registerComponent<InstaciaCenarioController>("InstaciaCenarioController", 0);
    engine::registerComponent<DestroyItSelf>("DestroyItSelf", 0);
}
