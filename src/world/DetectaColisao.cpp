#include "world/DetectaColisao.h"

#include "outcome/GameOverController.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "powerups/MissoesController.h"
#include "powerups/TriplePower.h"
#include "run/IDGoalController.h"
#include "run/MovimentPlayer.h"

#include <cstdint>

void DetectaColisao::reflect(engine::Reflect<DetectaColisao>& r) {
    r.field("audioMan", &DetectaColisao::audioMan)
        .field("controller", &DetectaColisao::controller)
        .field("Ragdoll", &DetectaColisao::Ragdoll)
        .field("powerLevelToDead", &DetectaColisao::powerLevelToDead);
}

void DetectaColisao::start() {
    engine::GameObject* shared = findWithTag(engine::kSharedObjectTag);
    audioMan = shared ? shared->getComponent<AudioManager>() : nullptr;
    controller = findWithTag(kControllerTag);
}

void DetectaColisao::triggerEnter(engine::GameObject& other) {
    // Already knocked down in this step by another entry.
    if (gameObject().destroyPending()) {
        return;
    }
    if (other.compareTag(kPlayerTag)) {
        auto* ball = other.getComponent<MovimentPlayer>();
        if (ball && knockedDownBy(ball->power)) {
            knockDown();
        } else {
            loseRun();
        }
        return;
    }
    if (other.compareTag(kTripleBallTag)) {
        engine::Log::info("O tripleBall colidiu com um goleiro");
    }
}

void DetectaColisao::knockDown() {
    if (audioMan) {
        audioMan->Play(engine().random().rangeHalfOpen(0, 2) == 0 ? "Moan1" : "Moan2");
    }
    // Wide enough for any strength a scene gives, the lowest whole number included.
    std::int64_t index = std::int64_t{powerLevelToDead} - kWeakestStrength;
    // A strength without a ragdoll leaves none; the obstacle is still removed.
    if (index >= 0 && index < static_cast<std::int64_t>(Ragdoll.size()) &&
        Ragdoll[static_cast<std::size_t>(index)]) {
        engine().instantiate(Ragdoll[static_cast<std::size_t>(index)].target,
                             transform().position(), transform().rotation());
    }
    engine().destroy(&gameObject());
    // Each knock-down counts for the checkpoint mission that asks for obstacles knocked down.
    if (auto* missions = controller ? controller->getComponent<MissoesController>() : nullptr) {
        missions->numeroDerrubados++;
    }
}

void DetectaColisao::loseRun() {
    if (auto* gameOver = controller ? controller->getComponent<GameOverController>() : nullptr) {
        if (audioMan) {
            audioMan->Play(engine().random().rangeHalfOpen(0, 2) == 0 ? "GameOver1" : "GameOver2");
        }
        gameOver->GameOver();
    }
    engine::Log::info("Game Over");
}
