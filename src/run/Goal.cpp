/*
 * Prepares a goal's three keeper rings and celebrates when the ball enters its trigger. start
 * hands each ring its presence flag and speed; triggerEnter ignores objects without the player
 * tag, then spawns the effect, hides the rings and wakes the frame's GoalTweak. A missing ring,
 * effect or frame is skipped without stopping the rest.
 */
#include "run/Goal.h"

#include "platform/core/Engine.h"
#include "run/GoalTweak.h"
#include "run/IDGoalController.h"
#include "run/MovimentPlayer.h"
#include "world/AnelGoleiro.h"

namespace {
void setUpRing(engine::GameObject* ring, bool present, float vel) {
    if (!ring) {
        return;
    }
    ring->setActive(present);
    // An absent ring still gets its speed.
    if (auto* anel = ring->getComponent<AnelGoleiro>()) {
        anel->vel = vel;
    }
}
} // namespace

void Goal::reflect(engine::Reflect<Goal>& r) {
    r.field("Controller", &Goal::Controller)
        .field("gol", &Goal::gol)
        .field("goleirosInternos", &Goal::goleirosInternos)
        .field("goleirosMeio", &Goal::goleirosMeio)
        .field("goleirosExternos", &Goal::goleirosExternos)
        .field("interno", &Goal::interno)
        .field("meio", &Goal::meio)
        .field("externo", &Goal::externo)
        .field("velInterno", &Goal::velInterno)
        .field("velMeio", &Goal::velMeio)
        .field("velExterno", &Goal::velExterno)
        .field("particulaGol", &Goal::particulaGol);
}

void Goal::start() {
    setUpRing(goleirosInternos, interno, velInterno);
    setUpRing(goleirosMeio, meio, velMeio);
    setUpRing(goleirosExternos, externo, velExterno);
    // Looked up by tag at each start, replacing a preset value, since goals are instantiated from
    // templates during the run.
    Controller = findWithTag(kControllerTag);
}

void Goal::triggerEnter(engine::GameObject& other) {
    if (!other.compareTag(kPlayerTag)) {
        return;
    }
    if (particulaGol) {
        // The effect takes the goal's position and rotation, not the ball's.
        engine().instantiate(particulaGol.target, transform().position(), transform().rotation());
    }
    for (engine::GameObject* ring : {goleirosInternos, goleirosMeio, goleirosExternos}) {
        if (ring) {
            ring->setActive(false);
        }
    }
    if (gol) {
        if (auto* tweak = gol->getComponentInChildren<GoalTweak>(true)) {
            tweak->ativafuncoes();
        }
    }
}
