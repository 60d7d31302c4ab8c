#include "world/AnelGoleiro.h"

#include "platform/core/Engine.h"
#include "run/Goal.h"
#include "run/StatusGameplayController.h"

namespace {
// Every live frame starts a routine of three turns, the first at once and two more in the
// next frame: three turns of 2 × vel degrees per second each, 6 × vel in all.
constexpr float kTurnFactor = 2.0f;
constexpr int kTurns = 3;
constexpr int kWaitEvery = 5;
} // namespace

void AnelGoleiro::reflect(engine::Reflect<AnelGoleiro>& r) {
    r.field("controller", &AnelGoleiro::controller)
        .field("statusGameplay", &AnelGoleiro::statusGameplay)
        .field("vel", &AnelGoleiro::vel);
}

void AnelGoleiro::start() {
    engine::GameObject* parent = gameObject().parent();
    Goal* goal = parent ? parent->getComponentInParent<Goal>() : nullptr;
    controller = goal ? goal->Controller : nullptr;
    statusGameplay = controller ? controller->getComponent<StatusGameplayController>() : nullptr;
}

void AnelGoleiro::update() {
    if (statusGameplay && statusGameplay->canPlay) {
        startRoutine(orbitar());
    }
}

void AnelGoleiro::turn() {
    float speed = statusGameplay ? statusGameplay->velocidadeGame : 1.0f;
    transform().rotateAboutUp(engine().time().deltaTime() * (kTurnFactor * vel) * speed);
}

engine::Routine AnelGoleiro::orbitar() {
    for (int i = 0; i < kTurns; ++i) {
        turn();
        if (i % kWaitEvery == 0) {
            co_await engine::nextFrame();
        }
    }
}
