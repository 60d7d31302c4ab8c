#pragma once
// The missions of one checkpoint container, handed to the run when its checkpoint is reached and
// checked at the next one: reach it in time, knock obstacles down, make no charged kick. Each
// mission is packed into a record of numbers; element 0 > 0 means the mission is on, and a
// reward element > 0 means that reward is given.
#include "platform/core/Reflection.h"

#include <vector>

class Missoes : public engine::Component {
public:
    // Reach the next checkpoint within a time.
    bool missaoDeTempo = false;
    float tempoAteOProximo = 0.0f; // seconds of live play
    int moedasDeRecompensa = 0;    // coins
    bool recompensaQuickPower = false;
    bool recompensaMaxPower = false;
    bool recompensaTriplePower = false;
    bool recompensaExtraPower = false; // gives nothing
    bool recompensaVidaExtra = false;
    // Knock obstacles down.
    bool missaoDerrubar = false;
    int quantidadeParaDerrubar = 0; // obstacles to knock down
    int moedasDeRecompensa1 = 0;
    bool recompensaQuickPower1 = false;
    bool recompensaMaxPower1 = false;
    bool recompensaTriplePower1 = false;
    bool recompensaExtraPower1 = false;
    bool recompensaVidaExtra1 = false;
    // Make no charged kick.
    bool missaoSemPowerCharge = false;
    int moedasDeRecompensa2 = 0;
    bool recompensaQuickPower2 = false;
    bool recompensaMaxPower2 = false;
    bool recompensaTriplePower2 = false;
    bool recompensaExtraPower2 = false;
    bool recompensaVidaExtra2 = false;

    static void reflect(engine::Reflect<Missoes>& r);

    // [on, seconds, coins, quick, max, triple, extra power, extra life]
    std::vector<float> getTempoMissao() const;
    // [on, obstacles, coins, quick, max, triple, extra power, extra life]
    std::vector<float> getNumeroParaDerrubar() const;
    // [on, coins, quick, max, triple, extra power, extra life]
    std::vector<float> getSemPowerCharge() const;
};
