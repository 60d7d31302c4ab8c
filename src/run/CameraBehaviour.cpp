#include "run/CameraBehaviour.h"

void CameraBehaviour::reflect(engine::Reflect<CameraBehaviour>& r) {
    r.field("player", &CameraBehaviour::player);
}

void CameraBehaviour::start() {
    player = findWithTag("Player");
}

void CameraBehaviour::update() {
    if (player) {
        transform().lookAt(player->transform().position());
    }
}
