/*
 * Looks the ball up by tag at start and compares z positions in each update: with the default of
 * 30, a ragdoll at z = 50 is removed once the ball is past 80. Without a ball it stays.
 */
#include "world/RagdollCleanup.h"

#include "platform/core/Engine.h"
#include "run/MovimentPlayer.h"

void RagdollCleanup::reflect(engine::Reflect<RagdollCleanup>& r) {
    r.field("distanciaAtras", &RagdollCleanup::distanciaAtras);
}

void RagdollCleanup::start() {
    ball_ = findWithTag(kPlayerTag);
}

void RagdollCleanup::update() {
    if (ball_ && ball_->transform().position().z - transform().position().z > distanciaAtras) {
        engine().destroy(&gameObject());
    }
}
