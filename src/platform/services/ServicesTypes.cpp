/*
 * Registers the game-services screen and row component types, each under its class name as a
 * string.
 */
#include "platform/services/ServicesTypes.h"

#include "platform/services/GameServicesRow.h"
#include "platform/services/GameServicesScreen.h"

namespace engine {

void registerServicesComponents() {
    registerComponent<GameServicesScreen>("GameServicesScreen", 0);
    registerComponent<GameServicesRow>("GameServicesRow", 0);
}

} // namespace engine
