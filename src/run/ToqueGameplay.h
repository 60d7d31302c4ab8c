#pragma once
// The touch area of the play screen: a finger held on it charges the power slider, lifting it
// kicks the ball with the charge.
#include "audio/AudioManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/Reflection.h"
#include "platform/ui/Slider.h"
#include "powerups/PowerUpController.h"
#include "run/PlayerController.h"
#include "run/PowerController.h"

class ToqueGameplay : public engine::Component {
public:
    AudioManager* audioMan = nullptr;         // on the "GameController" object
    engine::GameObject* controller = nullptr; // the run controller object
    PlayerController* playerController = nullptr;
    PowerController* powerController = nullptr;
    engine::Animator* playerAnimator = nullptr; // the ball's visible skin ("PlayerSkin")
    PowerUpController* powerUp = nullptr;       // the power-up state on the run controller
    float tempoDeToque = 0.0f;                  // hold timer, seconds, 0 to 4
    bool tocou = false;                         // a finger is down
    engine::Slider* sliderPower = nullptr;      // the power slider; its value is the charge

    static void reflect(engine::Reflect<ToqueGameplay>& r);
    void created() override;
    void start() override;
    void update() override;
    void pointerDown() override;
    void pointerUp() override;

    // The press ends without a kick (the window lost focus, the run paused): the finger counts
    // as lifted and the charge stays on the slider, as for a release while the ball flies.
    void cancelPress();

private:
    void fillStep(float dt);
};
