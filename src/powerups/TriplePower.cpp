#include "powerups/TriplePower.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "run/IDGoalController.h"
#include "run/MovimentPlayer.h"
#include "run/PlayerController.h"
#include "run/PowerController.h"
#include "run/StatusGameplayController.h"
#include "world/Goleiro.h"
#include "world/Transeunte.h"

#include <string>

namespace {
constexpr float kArrivalRadius = 0.3f;
constexpr int kSubSteps = 3;
} // namespace

void TriplePower::reflect(engine::Reflect<TriplePower>& r) {
    r.field("alvo", &TriplePower::alvo)
        .field("controler", &TriplePower::controler)
        .field("player", &TriplePower::player)
        .field("velocidade", &TriplePower::velocidade)
        .field("triple", &TriplePower::triple)
        .field("movimentPlayer", &TriplePower::movimentPlayer)
        .field("statusGameplay", &TriplePower::statusGameplay);
}

void TriplePower::start() {
    controler = findWithTag(kControllerTag);
    if (!controler) {
        return;
    }
    if (auto* players = controler->getComponent<PlayerController>()) {
        player = players->getPlayer();
        movimentPlayer = player ? player->getComponent<MovimentPlayer>() : nullptr;
    }
    statusGameplay = controler->getComponent<StatusGameplayController>();
}

void TriplePower::created() {
    collider_ = gameObject().getComponent<engine::Collider>();
}

// The flight routine of one frame makes its whole step at once and then only waits for the next
// frame, so the step is made here directly; unlike the ball's, it goes on while the run is
// stopped.
void TriplePower::update() {
    if (gameObject().destroyPending()) {
        return;
    }
    if (!alvo || alvo->destroyPending()) {
        engine::Log::warning("TriplePower: an extra ball has no goal to fly to; it is removed");
        engine().destroy(&gameObject());
        return;
    }
    flightStep();
}

// The extra ball flies as fast as the ball at power level 1 and arrives by the ball's own rule;
// it reads the ball's speed and never touches its power.
void TriplePower::flightStep() {
    engine::Transform& self = transform();
    engine::Vec3 goal = alvo->transform().position();
    float power = 0.0f;
    if (movimentPlayer) {
        velocidade = movimentPlayer->velocidade;
        power = movimentPlayer->powerController ? movimentPlayer->powerController->powerLevel1
                                                : movimentPlayer->power;
    }
    float speed = statusGameplay ? statusGameplay->velocidadeGame : 0.0f;
    float step = speed * (power * (velocidade * deltaTime()));
    engine::Vec3 start = self.position();
    if (glm::distance(start, goal) > kArrivalRadius) {
        self.lookAt(goal);
    }
    for (int i = 0; i < kSubSteps; ++i) {
        if (MovimentPlayer::flightSubStep(self, goal, step, kArrivalRadius)) {
            arrive();
            return;
        }
    }
    // Swept against keepers and walkers along the whole way, as the ball is.
    if (collider_) {
        collider_->reportMove(start);
    }
}

void TriplePower::arrive() {
    if (player) {
        player->transform().setPosition(alvo->transform().position());
    }
    triple = engine().findAllWithTag(kTripleBallTag);
    if (triple.size() > 1) {
        engine::Log::info(std::to_string(triple.size()));
        engine().destroy(triple[1]);
    }
    if (!triple.empty()) {
        engine().destroy(triple[0]);
    }
}

void TriplePower::triggerEnter(engine::GameObject& other) {
    if (other.compareTag(kPedestreTag) || other.compareTag(kGoleiroTag)) {
        engine::Log::info("Morreu para um goleiro");
        engine().destroy(&gameObject());
    }
}
