#include "world/DestroyItSelf.h"

#include "platform/core/Engine.h"
#include "run/IDGoalController.h"
#include "run/PlayerController.h"

namespace {
// How far the ball must be past the object along z before it goes.
constexpr float kBehindBall = 12.0f;
} // namespace

void DestroyItSelf::reflect(engine::Reflect<DestroyItSelf>& r) {
    r.field("Controller", &DestroyItSelf::Controller).field("player", &DestroyItSelf::player);
}

void DestroyItSelf::start() {
    Controller = findWithTag(kControllerTag);
    auto* pc = Controller ? Controller->getComponent<PlayerController>() : nullptr;
    player = pc ? pc->player : nullptr;
}

void DestroyItSelf::update() {
    if (player && player->transform().position().z > transform().position().z + kBehindBall) {
        engine().destroy(&gameObject());
    }
}
