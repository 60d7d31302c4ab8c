/*
 * Finds the ball once, at start, through the run controller's PlayerController, then turns towards
 * it in each update while isActive is on. If any link in that chain is absent at start, player
 * stays null and no turning is done.
 */
#include "world/LookToPlayer.h"

#include "run/IDGoalController.h"
#include "run/PlayerController.h"

void LookToPlayer::reflect(engine::Reflect<LookToPlayer>& r) {
    r.field("Controller", &LookToPlayer::Controller)
        .field("player", &LookToPlayer::player)
        .field("isActive", &LookToPlayer::isActive);
}

void LookToPlayer::start() {
    Controller = findWithTag(kControllerTag);
    auto* pc = Controller ? Controller->getComponent<PlayerController>() : nullptr;
    player = pc ? pc->player : nullptr;
}

void LookToPlayer::update() {
    if (isActive && player) {
        transform().lookAt(player->transform().position());
    }
}
