/*
 * Makes the power-up and mission components known to the engine, each under the name of its class.
 */
#include "powerups/PowerupsTypes.h"

#include "powerups/MissionCallout.h"
#include "powerups/MissionClock.h"
#include "powerups/Missoes.h"
#include "powerups/MissoesController.h"
#include "powerups/PowerUpController.h"
#include "powerups/TriplePower.h"

// None of them has a start that others wait for.
void registerPowerupsComponents() {
    // The compiler does not check the string against the template argument, so a renamed class
    // needs both changed by hand.
    engine::registerComponent<PowerUpController>("PowerUpController", 0);
    engine::registerComponent<TriplePower>("TriplePower", 0);
    engine::registerComponent<Missoes>("Missoes", 0);
    engine::registerComponent<MissoesController>("MissoesController", 0);
    engine::registerComponent<MissionCallout>("MissionCallout", 0);
    engine::registerComponent<MissionClock>("MissionClock", 0);
}
