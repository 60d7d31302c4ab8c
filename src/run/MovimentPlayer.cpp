#include "run/MovimentPlayer.h"

#include "platform/core/Engine.h"
#include "run/IDGoalController.h"
#include "run/PowerController.h"
#include "run/StatusGameplayController.h"

namespace {
constexpr float kArrivalRadius = 0.2f;
constexpr int kSubSteps = 3;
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
    controller = findWithTag("Controller");
    if (controller) {
        idController = controller->getComponent<IDGoalController>();
        powerController = controller->getComponent<PowerController>();
    }
    target = idController ? idController->getPrimeiroGol() : nullptr;
    if (controller) {
        statusGameplay = controller->getComponent<StatusGameplayController>();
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
