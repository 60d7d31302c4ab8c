#include "world/WorldTypes.h"

#include "world/AnelGoleiro.h"
#include "world/DetectaColisao.h"
#include "world/ForcaRagdoll.h"
#include "world/Goleiro.h"
#include "world/HumanAnimation.h"
#include "world/LookToPlayer.h"
#include "world/RagdollCleanup.h"

void registerWorldComponents() {
    engine::registerComponent<AnelGoleiro>("AnelGoleiro", -10);
    engine::registerComponent<DetectaColisao>("DetectaColisao", 0);
    engine::registerComponent<ForcaRagdoll>("ForcaRagdoll", 0);
    engine::registerComponent<Goleiro>("Goleiro", 0);
    engine::registerComponent<HumanAnimation>("HumanAnimation", 0);
    engine::registerComponent<LookToPlayer>("LookToPlayer", 0);
    engine::registerComponent<RagdollCleanup>("RagdollCleanup", 0);
}
