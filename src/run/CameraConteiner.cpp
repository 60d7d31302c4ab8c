/*
 * Moves the rig after the ball in small steps. Each physics step starts a seguirPlayer routine
 * that calls followStep three times over successive frames, so routines from neighbouring physics
 * steps can overlap. start finds the ball and the victory screen, whose showing stops the motion.
 */
#include "run/CameraConteiner.h"

#include "outcome/GameOverController.h"
#include "run/IDGoalController.h"
#include "run/MovimentPlayer.h"
#include <cmath>

namespace {
constexpr float kDeadZone = 0.1f;
constexpr float kForwardCatchUp = 0.05f;
constexpr int kFollowSteps = 3;
} // namespace

void CameraConteiner::reflect(engine::Reflect<CameraConteiner>& r) {
    r.field("player", &CameraConteiner::player);
}

void CameraConteiner::start() {
    player = findWithTag(kPlayerTag);
    if (engine::GameObject* controller = findWithTag(kControllerTag)) {
        if (auto* outcome = controller->getComponent<GameOverController>()) {
            victoryScreen_ = outcome->_telaVitoria;
        }
    }
}

void CameraConteiner::physicsStep() {
    startRoutine(seguirPlayer());
}

void CameraConteiner::followStep() {
    // Tested in followStep itself, so routines already under way also stop once the victory screen
    // shows.
    if (!player || (victoryScreen_ && victoryScreen_->activeInHierarchy())) {
        return;
    }
    engine::Vec3 ball = player->transform().position();
    engine::Vec3 rig = transform().position();
    float dz = ball.z - rig.z;
    float dx = ball.x - rig.x;
    // A gap of 10 moves the rig 10 * 0.05 = 0.5 forward, leaving 9.5, then 9.025 if the ball
    // stands still. Within 0.1 the sideways move is skipped too.
    if (std::fabs(dz) > kDeadZone) {
        transform().translateSelf(engine::Vec3(dx, 0.0f, dz * kForwardCatchUp));
    }
}

engine::Routine CameraConteiner::seguirPlayer() {
    for (int i = 0; i < kFollowSteps; ++i) {
        if (i > 0) {
            co_await engine::nextFrame();
        }
        followStep();
    }
}
