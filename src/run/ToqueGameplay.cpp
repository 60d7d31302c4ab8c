/*
 * Turns a held touch into a kick. A press restarts the hold timer, updates during the hold raise
 * the slider through fillStep, and the release hands the slider's value to the power controller,
 * launches the ball and clears the charge. The slider holds the charge itself, while the timer
 * only decides which stage of the hold applies. The other objects are found by tag when the
 * component is created and started, and a missing one just skips its own step.
 */
#include "run/ToqueGameplay.h"

#include "platform/core/Engine.h"
#include "run/IDGoalController.h"
#include "run/MovimentPlayer.h"

namespace {
constexpr float kMaxHoldSeconds = 4.0f;
// Without max power the slider stops rising once its value passes this.
constexpr float kNormalFillStop = 3.0f;
} // namespace

void ToqueGameplay::reflect(engine::Reflect<ToqueGameplay>& r) {
    r.field("audioMan", &ToqueGameplay::audioMan)
        .field("controller", &ToqueGameplay::controller)
        .field("playerController", &ToqueGameplay::playerController)
        .field("powerController", &ToqueGameplay::powerController)
        .field("playerAnimator", &ToqueGameplay::playerAnimator)
        .field("powerUp", &ToqueGameplay::powerUp)
        .field("tempoDeToque", &ToqueGameplay::tempoDeToque)
        .field("tocou", &ToqueGameplay::tocou)
        .field("sliderPower", &ToqueGameplay::sliderPower)
        .op("cancelPress", &ToqueGameplay::cancelPress);
}

void ToqueGameplay::created() {
    controller = findWithTag(kControllerTag);
    if (controller) {
        playerController = controller->getComponent<PlayerController>();
        powerController = controller->getComponent<PowerController>();
        // A power-up controller bound in scene data is kept; the two pointers above are replaced
        // by what the controller object has.
        if (!powerUp) {
            powerUp = controller->getComponent<PowerUpController>();
        }
    }
    if (engine::GameObject* skin = findWithTag(kPlayerSkinTag)) {
        playerAnimator = skin->getComponent<engine::Animator>();
    }
    tocou = false;
}

void ToqueGameplay::start() {
    engine::GameObject* shared = findWithTag(engine::kSharedObjectTag);
    audioMan = shared ? shared->getComponent<AudioManager>() : nullptr;
}

// Only the timer restarts here. Charge left on the slider by a cancelled press or a blocked
// release stays, and the new hold adds to it.
void ToqueGameplay::pointerDown() {
    tocou = true;
    tempoDeToque = 0.0f;
}

void ToqueGameplay::cancelPress() {
    tocou = false;
}

void ToqueGameplay::fillStep(float dt) {
    if (!sliderPower) {
        return;
    }
    float v = sliderPower->getValue();
    bool maxPower = powerUp && powerUp->maxPower;
    // The stop is tested before the step, so the last step can end a little above 3: from 3.0 a
    // 0.1 s frame asks for 3.1, or 3.2 with quick power. Quick power doubles the rate, so an empty
    // slider gets there in about 1.5 s instead of 3.
    if (v <= kNormalFillStop || maxPower) {
        sliderPower->setValue(v + (powerUp && powerUp->quickPower ? 2.0f * dt : dt));
    }
}

void ToqueGameplay::update() {
    if (!tocou || tempoDeToque >= kMaxHoldSeconds) {
        return;
    }
    float dt = deltaTime();
    tempoDeToque += dt;
    float t = tempoDeToque;
    if (playerAnimator) {
        playerAnimator->setInteger("PowerLevel", 1);
    }
    if (t <= 1.0f) {
        fillStep(dt);
    } else if (t <= 2.0f) {
        fillStep(dt);
        if (playerAnimator) {
            playerAnimator->setInteger("PowerLevel", 2);
        }
    } else if (t <= 3.0f) {
        fillStep(dt);
        if (playerAnimator) {
            playerAnimator->setInteger("PowerLevel", 3);
        }
    } else if (t < kMaxHoldSeconds && powerUp && powerUp->maxPower) {
        // The fourth second charges with max power only; without it the slider rests once the
        // timer passes 3 s.
        fillStep(dt);
    }
    // A frame can overshoot: 3.95 s plus 0.1 s gives 4.05, cut back to 4, and the check at the top
    // then ends the counting.
    if (t > kMaxHoldSeconds) {
        tempoDeToque = kMaxHoldSeconds;
    }
}

void ToqueGameplay::pointerUp() {
    tocou = false;
    MovimentPlayer* ball = nullptr;
    if (playerController && playerController->getPlayer()) {
        ball = playerController->getPlayer()->getComponent<MovimentPlayer>();
    }
    // A release while the ball flies or a triple shot runs keeps the charge for the next hold.
    if ((ball && ball->canWalk) || (powerUp && powerUp->triplePower)) {
        return;
    }
    // setPower takes no argument: the charge stands in the power controller's time while it runs
    // and is zeroed further down, so this must come before the call.
    if (powerController) {
        powerController->time = sliderPower ? sliderPower->getValue() : 0.0f;
    }
    if (ball) {
        ball->setPower();
        ball->canWalk = true;
    }
    tempoDeToque = 0.0f;
    if (audioMan) {
        audioMan->Play(engine().random().rangeHalfOpen(0, 2) == 0 ? "Kick1" : "Kick2");
    }
    if (powerController) {
        powerController->time = 0.0f;
    }
    if (sliderPower) {
        sliderPower->setValue(0.0f);
    }
    if (playerAnimator) {
        playerAnimator->setInteger("PowerLevel", 0);
        playerAnimator->transform().setLocalPosition(engine::Vec3(0.0f));
    }
}
