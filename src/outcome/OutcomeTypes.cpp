/*
 * Registers the outcome components under the names given here, all at execution order 0.
 * CheckpointCash relies on that order to run after IDGoalController, so a checkpoint is noticed in
 * its own frame.
 */
#include "outcome/OutcomeTypes.h"

#include "outcome/AdsManager.h"
#include "outcome/CheckpointCash.h"
#include "outcome/CoinController.h"
#include "outcome/CoinsAndCash.h"
#include "outcome/GameOverController.h"
#include "outcome/RunScreens.h"

void registerOutcomeComponents() {
    engine::registerComponent<CoinController>("CoinController", 0);
    engine::registerComponent<CoinsAndCash>("CoinsAndCash", 0);
    engine::registerComponent<GameOverController>("GameOverController", 0);
    engine::registerComponent<AdsManager>("AdsManager", 0);
    engine::registerComponent<RunScreens>("RunScreens", 0);
    engine::registerComponent<CheckpointCash>("CheckpointCash", 0);
}
