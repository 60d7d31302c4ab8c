#pragma once
// The four power-ups of a run and their buttons on the play screen: quick power (the slider fills
// twice as fast), max power (the slider may pass 3), the triple ball and the extra life. A power-up
// bought in the store arrives as a stored mark turned into a button when the run starts; one won
// by a mission shows its button directly.
#include "audio/AudioManager.h"
#include "platform/core/Reflection.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

class PowerUpController : public engine::Component {
public:
    engine::GameObject* botaoVida = nullptr;    // extra-life button, hidden until one is held
    engine::GameObject* botaoMax = nullptr;     // max power button
    engine::GameObject* botaoQuick = nullptr;   // quick power button
    engine::GameObject* botaotriple = nullptr;  // triple ball button
    bool quickPower = false;                    // quick power is running
    bool maxPower = false;                      // max power is running
    bool triplePower = false;                   // a triple shot is running
    bool extraPower = false;                    // an extra life is held
    engine::TemplateRef bolaTriplePower;        // the extra ball: tag "TripleBall", TriplePower
    float quickPowerTimeGoing = 0.0f;           // seconds of quick power left
    float quickPoweT = 0.0f;                    // seconds quick power lasts
    float maxPowerTimeGoing = 0.0f;             // seconds of max power left
    float maxPowerT = 0.0f;                     // seconds max power lasts
    engine::Text* timePowerText = nullptr;      // max power countdown, "7s"
    engine::Text* timePowerText2 = nullptr;     // quick power countdown
    engine::GameObject* timePowerGO = nullptr;  // panel of the max power countdown
    engine::GameObject* timePowerGO2 = nullptr; // panel of the quick power countdown
    engine::Slider* powerSlider = nullptr;      // the power slider
    engine::Image* powerSliderBack = nullptr;   // its background: 0.75 filled, 1 with max power
    AudioManager* audioMan = nullptr;           // on the "GameController" object

    static void reflect(engine::Reflect<PowerUpController>& r);
    void start() override;
    void update() override;

    bool getQuickPower() const { return quickPower; }
    bool getMaxPower() const { return maxPower; }
    bool getTriplePower() const { return triplePower; }
    bool getExtraPower() const { return extraPower; }

    // The buttons' operations.
    void setQuickPower(bool b);
    void setMaxPower(bool b);
    // Only while the ball rests: starts the triple launch.
    void setTriplePower(bool b);
    void setExtraPower(bool b) { extraPower = b; }
    // Uses the held extra life: the ball back on the last goal reached and the run live again.
    void ExtraPower();

private:
    // Two extra balls half a second apart (real time), then the ball itself.
    engine::Routine tripleLaunch();
    void play(const char* sound);
};
