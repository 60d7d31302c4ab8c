/*
 * Runs the registration lists of the game's subsystems in one call, which registerAllComponents
 * makes after the engine's own lists.
 */
#include "app/GameTypes.h"

#include "audio/AudioTypes.h"
#include "frontend/FrontendTypes.h"
#include "outcome/OutcomeTypes.h"
#include "persistence/PersistenceTypes.h"
#include "powerups/PowerupsTypes.h"
#include "run/RunTypes.h"
#include "store/StoreTypes.h"
#include "world/WorldTypes.h"

void registerGameComponents() {
    // This is the game's own list; the engine's function of the same name lives in namespace
    // engine.
    registerAudioComponents();
    registerRunComponents();
    registerWorldComponents();
    registerOutcomeComponents();
    registerPersistenceComponents();
    registerStoreComponents();
    registerFrontendComponents();
    registerPowerupsComponents();
}
