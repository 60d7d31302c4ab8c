#pragma once
// Shows a stored switch on a settings-panel toggle when the menu starts (on when the settings
// integer under `key` is not 0), without running the toggle's value-changed action. It sits on
// an object that is active when the menu starts, since the panel itself starts closed.
// Execution order 0: after the SoundController (-20) has created "ConfigMute".
#include "platform/core/Reflection.h"
#include "platform/ui/Toggle.h"

#include <string>

class SettingToggle : public engine::Component {
public:
    engine::Toggle* toggle = nullptr; // the toggle that shows the switch
    std::string key;                  // the settings integer shown

    static void reflect(engine::Reflect<SettingToggle>& r);
    void start() override;
};
