#include "outcome/OutcomeTypes.h"

#include "outcome/CoinController.h"
#include "outcome/CoinsAndCash.h"

void registerOutcomeComponents() {
    engine::registerComponent<CoinController>("CoinController", 0);
    engine::registerComponent<CoinsAndCash>("CoinsAndCash", 0);
}
