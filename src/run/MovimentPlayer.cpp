#include "run/MovimentPlayer.h"

#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "run/IDGoalController.h"
#include "run/PowerController.h"
#include "run/StatusGameplayController.h"

#include <algorithm>

namespace {
constexpr float kArrivalRadius = 0.2f;
constexpr int kSubSteps = 3;

// The point of the straight move from `from` to `to` nearest to `goal`.
engine::Vec3 nearestOnMove(const engine::Vec3& from, const engine::Vec3& to,
                           const engine::Vec3& goal) {
    engine::Vec3 move = to - from;
    float length2 = glm::dot(move, move);
    if (length2 <= 0.0f) {
        return from;
    }
    float t = std::clamp(glm::dot(goal - from, move) / length2, 0.0f, 1.0f);
    return from + move * t;
}
} // namespace

void MovimentPlayer::reflect(engine::Reflect<MovimentPlayer>& r) {
    r.field("controller", &MovimentPlayer::controller)
        .field("velocidade", &MovimentPlayer::velocidade, kLeastBallSpeed, kMostBallSpeed)
        .field("power", &MovimentPlayer::power, kLeastPowerValue, kMostPowerValue)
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
    collider_ = gameObject().getComponent<engine::Collider>();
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
    // One straight line per frame: the heading is set once, before the sub-steps.
    engine::Vec3 start = self.position();
    float step = velocidade * deltaTime() * statusGameplay->velocidadeGame * power;
    // The flight ends at its arrival: a sub-step made after it would carry the ball on along the
    // old heading, at a high speed far past the new target, which clears itself away once the
    // ball is 12 units beyond it (DestroyItSelf) while the ball still flies to it.
    for (int i = 0; i < kSubSteps; ++i) {
        if (flightSubStep(self, target->position(), step, kArrivalRadius)) {
            arrive();
            break;
        }
    }
    if (collider_) {
        collider_->reportMove(start);
    }
}

bool MovimentPlayer::flightSubStep(engine::Transform& mover, const engine::Vec3& goal, float step,
                                   float arrivalRadius) {
    if (glm::distance(mover.position(), goal) <= arrivalRadius) {
        return true;
    }
    engine::Vec3 from = mover.position();
    mover.translateSelf(engine::Vec3(0.0f, 0.0f, step));
    engine::Vec3 to = mover.position();
    // A move that ends inside the zone arrives at the next sub-step.
    if (glm::distance(to, goal) <= arrivalRadius) {
        return false;
    }
    engine::Vec3 nearest = nearestOnMove(from, to, goal);
    if (glm::distance(nearest, goal) > arrivalRadius) {
        return false;
    }
    mover.setPosition(nearest);
    return true;
}

void MovimentPlayer::arrive() {
    ultimaPosicao = target->position();
    if (idController) {
        idController->incrementID();
    }
    setNextPosition();
    canWalk = false;
}
