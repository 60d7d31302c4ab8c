#pragma once
// Turns the charge handed over at release into one of four power values.
#include "platform/core/Reflection.h"

// What a power value may be in scene data and scripts; the loader refuses anything outside. The
// levels are 1 to 4 against obstacle strengths of 2 to 4, and the ball flies at its base speed
// times its power value (MovimentPlayer).
inline constexpr float kLeastPowerValue = 0.0f;
inline constexpr float kMostPowerValue = 10.0f;

class PowerController : public engine::Component {
public:
    float powerLevel1 = 0.0f; // power value of level 1, 0 to 10 (kMostPowerValue)
    float powerLevel2 = 0.0f; // of level 2, 0 to 10
    float powerLevel3 = 0.0f; // of level 3, 0 to 10
    float powerLevel4 = 0.0f; // of level 4 (max power only), 0 to 10
    float time = 0.0f;        // the slider value at release; 0 between kicks

    static void reflect(engine::Reflect<PowerController>& r);

    // The power value for the current `time`; a charged kick is marked for the missions.
    float getPowerLevel();
    // The level (1 to 4) a kick released at slider value `charge` has; 4 only with max power.
    static int levelOf(float charge, bool maxPower);

private:
    void usouPowerLevel();
};
