#include "world/Transeunte.h"

#include "platform/core/Engine.h"
#include "run/IDGoalController.h"
#include "run/StatusGameplayController.h"
#include "world/GeraPedestre.h"

#include <glm/geometric.hpp>

namespace {
// Every live frame starts a walking routine that makes all three of its steps at once and then
// ends after waiting a frame; the walk is computed here directly, with the same three steps.
constexpr int kStepsPerFrame = 3;
constexpr float kArrivalDistance = 0.5f;
} // namespace

void Transeunte::reflect(engine::Reflect<Transeunte>& r) {
    r.field("controller", &Transeunte::controller)
        .field("statusGameplay", &Transeunte::statusGameplay)
        .field("origem", &Transeunte::origem)
        .field("destino", &Transeunte::destino)
        .field("velocidade", &Transeunte::velocidade)
        .op("caminha", &Transeunte::caminha);
}

void Transeunte::start() {
    controller = findWithTag(kControllerTag);
    statusGameplay = controller ? controller->getComponent<StatusGameplayController>() : nullptr;
}

void Transeunte::update() {
    if (statusGameplay && statusGameplay->canPlay) {
        caminha();
    }
}

void Transeunte::caminha() {
    // A walker whose lane is gone stands still.
    if (!destino || !origem) {
        return;
    }
    engine::Transform& self = transform();
    engine::Vec3 goal = destino->position();
    self.lookAt(goal);
    float speed = statusGameplay ? statusGameplay->velocidadeGame : 1.0f;
    for (int i = 0; i < kStepsPerFrame; ++i) {
        self.translateSelf(engine::Vec3(0.0f, 0.0f, velocidade * deltaTime() * speed));
        if (glm::distance(self.position(), goal) < kArrivalDistance) {
            self.setPosition(origem->position());
        }
    }
}

void Transeunte::destroyed() {
    if (lane_) {
        lane_->walkerGone();
        lane_ = nullptr;
    }
}

void Transeunte::laneGone() {
    lane_ = nullptr;
    origem = nullptr;
    destino = nullptr;
}
