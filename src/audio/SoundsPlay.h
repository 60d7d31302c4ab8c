#pragma once
// The click sound of the screens' buttons.
#include "audio/AudioManager.h"
#include "platform/core/Reflection.h"

class SoundsPlay : public engine::Component {
public:
    AudioManager* audioMan = nullptr; // on the "GameController" object, found when created

    static void reflect(engine::Reflect<SoundsPlay>& r);
    void created() override;

    void playButtonSound();
};
