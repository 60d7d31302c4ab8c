#pragma once
// The menu's settings toggles (frame-rate counter, left-handed layout) and its music: all music
// stops when the menu starts and when it leaves for a level, and the menu plays "MusicaMenu".
#include "audio/AudioManager.h"
#include "platform/core/Reflection.h"
#include "platform/ui/Toggle.h"

class MenuManager : public engine::Component {
public:
    AudioManager* audioMan = nullptr;         // on the "GameController" object, found at start
    engine::Toggle* _toggleFPS = nullptr;     // the frame-rate counter toggle
    engine::Toggle* _toggleCanhoto = nullptr; // the left-handed layout toggle

    static void reflect(engine::Reflect<MenuManager>& r);
    void start() override;

    // The button that leaves the menu for a play scene.
    void GoToLevel();
    // Value changes of the toggles.
    void changeFPSSettings();
    void changeFPSCanhoto();
};
