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
    r.field("powerLevel1", &PowerController::powerLevel1)
        .field("powerLevel2", &PowerController::powerLevel2)
        .field("powerLevel3", &PowerController::powerLevel3)
        .field("powerLevel4", &PowerController::powerLevel4)
        .field("time", &PowerController::time)
        .op("getPowerLevel", &PowerController::getPowerLevel);
}

float PowerController::getPowerLevel() {
    auto* powerUps = gameObject().getComponent<PowerUpController>();
    bool maxPower = powerUps && powerUps->maxPower;
    float t = time;
    if (t >= kLevel4 && maxPower) {
        usouPowerLevel();
        return powerLevel4;
    }
    if (t >= kLevel3) {
        usouPowerLevel();
        return powerLevel3;
    }
    if (t >= kLevel2) {
        usouPowerLevel();
        return powerLevel2;
    }
    if (t >= kLevel1) {
        usouPowerLevel();
        return powerLevel1;
    }
    return powerLevel1;
}

void PowerController::usouPowerLevel() {
    if (auto* missions = gameObject().getComponent<MissoesController>()) {
        missions->usouPowerCharger = true;
    }
}
