/*
 * Sets the target frame rate to 60 and finds the ball by its tag, once, at start.
 */
#include "run/PlayerController.h"

#include "platform/core/Engine.h"
#include "run/MovimentPlayer.h"

namespace {
constexpr int kTargetFrameRate = 60;
}

void PlayerController::reflect(engine::Reflect<PlayerController>& r) {
    r.field("player", &PlayerController::player);
}

void PlayerController::start() {
    engine().time().setTargetFrameRate(kTargetFrameRate);
    player = findWithTag(kPlayerTag);
}
