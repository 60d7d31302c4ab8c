#include "run/MovimentPlayer.h"

#include "platform/core/Engine.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "run/IDGoalController.h"
#include "run/PowerController.h"
#include "run/StatusGameplayController.h"

#include <algorithm>

namespace {
constexpr float kArrivalRadius = 0.2f;
constexpr int kSubSteps = 3;
// A sub-step longer than twice the arrival radius can jump over a goal.
constexpr float kMaxSubStep = 2.0f * kArrivalRadius;
constexpr float kReferenceFrameSeconds = 1.0f / 60.0f;
} // namespace

void MovimentPlayer::reflect(engine::Reflect<MovimentPlayer>& r) {
    r.field("controller", &MovimentPlayer::controller)
        .field("velocidade", &MovimentPlayer::velocidade)
        .field("power", &MovimentPlayer::power)
        .field("canWalk", &MovimentPlayer::canWalk)
        .field("ultimaPosicao", &MovimentPlayer::ultimaPosicao)
        .field("target", &MovimentPlayer::target)
        .field("statusGameplay", &MovimentPlayer::statusGameplay)
        .field("idController", &MovimentPlayer::idController)
        .field("powerController", &MovimentPlayer::powerController)
        .op("setPower", &MovimentPlayer::setPower)
        .op("getPowerPlayer", &MovimentPlayer::getPowerPlayer)
        .op("setCanWalk", &MovimentPlayer::setCanWalk)
        .op("getCanWalk", &MovimentPlayer::getCanWalk)
        .op("setNextPosition", &MovimentPlayer::setNextPosition)
        .op("returnToLastPosition", &MovimentPlayer::returnToLastPosition);
}

void MovimentPlayer::start() {
    canWalk = false;
    ultimaPosicao = transform().position();
    controller = findWithTag(kControllerTag);
    if (controller) {
        idController = controller->getComponent<IDGoalController>();
        powerController = controller->getComponent<PowerController>();
    }
    target = idController ? idController->getPrimeiroGol() : nullptr;
    if (controller) {
        statusGameplay = controller->getComponent<StatusGameplayController>();
    }
    warnIfTooFast();
}

void MovimentPlayer::warnIfTooFast() const {
    if (!powerController) {
        return;
    }
    float highest = std::max({powerController->powerLevel1, powerController->powerLevel2,
                              powerController->powerLevel3, powerController->powerLevel4});
    float subStep = velocidade * kReferenceFrameSeconds * highest;
    if (subStep >= kMaxSubStep) {
        engine::Log::warning("MovimentPlayer: at the highest power one flight sub-step is " +
                             engine::formatFloat(subStep) +
                             " units at 60 frames per second; keep it under 0.4 or the ball "
                             "can fly past a goal");
    }
}

void MovimentPlayer::setPower() {
    if (powerController) {
        power = powerController->getPowerLevel();
    }
}

void MovimentPlayer::setNextPosition() {
    if (canWalk && idController) {
        target = idController->getNextPosition();
    }
}

void MovimentPlayer::returnToLastPosition() {
    canWalk = false;
    transform().setPosition(ultimaPosicao);
}

// The flight routine of one frame makes its whole step at once and then only waits for the
// next frame, so the step is made here directly: one per live frame.
void MovimentPlayer::update() {
    if (statusGameplay && statusGameplay->canPlay && canWalk) {
        flightStep();
    }
}

void MovimentPlayer::flightStep() {
    if (!target) {
        return;
    }
    engine::Transform& self = transform();
    self.lookAt(target->position());
    float step = velocidade * deltaTime() * statusGameplay->velocidadeGame * power;
    for (int i = 0; i < kSubSteps; ++i) {
        if (!target) {
            return;
        }
        if (glm::distance(self.position(), target->position()) > kArrivalRadius) {
            self.translateSelf(engine::Vec3(0.0f, 0.0f, step));
        } else {
            ultimaPosicao = target->position();
            if (idController) {
                idController->incrementID();
            }
            setNextPosition();
            canWalk = false;
        }
    }
}
