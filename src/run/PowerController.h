#pragma once
// Turns the charge handed over at release into one of four power values.
#include "platform/core/Reflection.h"

class PowerController : public engine::Component {
public:
    float powerLevel1 = 0.0f; // power value of level 1
    float powerLevel2 = 0.0f;
    float powerLevel3 = 0.0f;
    float powerLevel4 = 0.0f;
    float time = 0.0f; // the slider value at release; 0 between kicks

    static void reflect(engine::Reflect<PowerController>& r);

    // The power value for the current `time`; a charged kick is marked for the missions.
    float getPowerLevel();
    // The level (1 to 4) a kick released at slider value `charge` has; 4 only with max power.
    static int levelOf(float charge, bool maxPower);

private:
    void usouPowerLevel();
};
