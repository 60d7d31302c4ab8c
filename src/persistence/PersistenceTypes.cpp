/*
 * Registers the persistence components under their type names, giving the two save controllers
 * negative order numbers and the other two 0.
 */
#include "persistence/PersistenceTypes.h"

#include "persistence/Examples.h"
#include "persistence/PlayGamesScript.h"
#include "persistence/SaveController.h"
#include "persistence/SaveTimeController.h"

void registerPersistenceComponents() {
    engine::registerComponent<SaveTimeController>("SaveTimeController", -47);
    engine::registerComponent<SaveController>("SaveController", -45);
    engine::registerComponent<Examples>("Examples", 0);
    engine::registerComponent<PlayGamesScript>("PlayGamesScript", 0);
}
