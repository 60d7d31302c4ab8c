#pragma once
// Stand-ins for the run controller's power-up and mission state, registered under the names
// the run looks them up by, so the shot cycle's reads and marks can be watched.
#include "platform/core/Reflection.h"

namespace runtest {

class PowerUpProbe : public engine::Component {
public:
    bool quickPower = false;
    bool maxPower = false;
    bool triplePower = false;
    static void reflect(engine::Reflect<PowerUpProbe>& r) {
        r.field("quickPower", &PowerUpProbe::quickPower)
            .field("maxPower", &PowerUpProbe::maxPower)
            .field("triplePower", &PowerUpProbe::triplePower);
    }
};

class MissionsProbe : public engine::Component {
public:
    bool usouPowerCharger = false;
    int numeroDerrubados = 0;
    int verificadas = 0;
    static void reflect(engine::Reflect<MissionsProbe>& r) {
        r.field("usouPowerCharger", &MissionsProbe::usouPowerCharger)
            .field("numeroDerrubados", &MissionsProbe::numeroDerrubados)
            .op("verificaMissoes", &MissionsProbe::verificaMissoes);
    }
    void verificaMissoes() { ++verificadas; }
};

// Registers the probes unless the game's own components of those names exist.
inline void registerProbes() {
    if (!engine::Registry::instance().find("PowerUpController")) {
        engine::registerComponent<PowerUpProbe>("PowerUpController", 0);
    }
    if (!engine::Registry::instance().find("MissoesController")) {
        engine::registerComponent<MissionsProbe>("MissoesController", 0);
    }
}

} // namespace runtest
