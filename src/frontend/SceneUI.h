#pragma once
// A small scene switcher between the first two scenes of the build list, which greets in the log
// when it starts.
#include "platform/core/Reflection.h"

class SceneUI : public engine::Component {
public:
    static void reflect(engine::Reflect<SceneUI>& r);
    void start() override;

    // The scene at build index 1 from the one at 0, else the one at 0.
    void SwitchScene();
};
