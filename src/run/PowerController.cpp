/*
 * Maps the charge in `time` to a level through `levelOf`, then to that level's configured value.
 * Power-ups and missions are looked up on the same object at each call, and either may be absent.
 */
#include "run/PowerController.h"

#include "powerups/MissoesController.h"
#include "powerups/PowerUpController.h"

namespace {
// Each threshold is 0.1 below the whole level, compared with >=.
constexpr float kLevel4 = 3.9f;
constexpr float kLevel3 = 2.9f;
constexpr float kLevel2 = 1.9f;
constexpr float kLevel1 = 0.9f;
} // namespace

void PowerController::reflect(engine::Reflect<PowerController>& r) {
    r.field("powerLevel1", &PowerController::powerLevel1, kLeastPowerValue, kMostPowerValue)
        .field("powerLevel2", &PowerController::powerLevel2, kLeastPowerValue, kMostPowerValue)
        .field("powerLevel3", &PowerController::powerLevel3, kLeastPowerValue, kMostPowerValue)
        .field("powerLevel4", &PowerController::powerLevel4, kLeastPowerValue, kMostPowerValue)
        .field("time", &PowerController::time)
        .op("getPowerLevel", &PowerController::getPowerLevel);
}

// Tests run from the highest level down. A charge of 3.95 gives 4 with max power but falls through
// to 3 without it; anything below 1.9, even 0, gives 1.
int PowerController::levelOf(float charge, bool maxPower) {
    if (charge >= kLevel4 && maxPower) {
        return 4;
    }
    if (charge >= kLevel3) {
        return 3;
    }
    return charge >= kLevel2 ? 2 : 1;
}

float PowerController::getPowerLevel() {
    auto* powerUps = gameObject().getComponent<PowerUpController>();
    bool maxPower = powerUps && powerUps->maxPower;
    // Any charge of 0.9 or more counts as charged, whatever level it gives.
    if (time >= kLevel1) {
        usouPowerLevel();
    }
    switch (levelOf(time, maxPower)) {
    case 4:
        return powerLevel4;
    case 3:
        return powerLevel3;
    case 2:
        return powerLevel2;
    default:
        return powerLevel1;
    }
}

void PowerController::usouPowerLevel() {
    if (auto* missions = gameObject().getComponent<MissoesController>()) {
        missions->usouPowerCharger = true;
    }
}
