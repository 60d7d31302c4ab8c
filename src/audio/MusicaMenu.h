#pragma once
// The menu's own track on this object's audio source, played when the menu starts if the sound
// switch of the SoundController on `controlador` is on.
// Execution order 0: after SoundController (-20) has read the switch.
#include "platform/core/Reflection.h"

class MusicaMenu : public engine::Component {
public:
    engine::GameObject* controlador = nullptr; // carries the SoundController
    bool canPlay = false;                      // the switch as it was when this started

    static void reflect(engine::Reflect<MusicaMenu>& r);
    void start() override;
};
