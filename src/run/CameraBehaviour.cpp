/*
 * Finds the ball by its tag at start, replacing any preset player, and turns towards it every
 * frame.
 */
#include "run/CameraBehaviour.h"

#include "run/MovimentPlayer.h"
void CameraBehaviour::reflect(engine::Reflect<CameraBehaviour>& r) {
    r.field("player", &CameraBehaviour::player);
}

void CameraBehaviour::start() {
    player = findWithTag(kPlayerTag);
}

void CameraBehaviour::update() {
    if (player) {
        transform().lookAt(player->transform().position());
    }
}
